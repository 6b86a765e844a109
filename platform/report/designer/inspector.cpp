// The inspector: the properties of the selected element, band or page, each
// change one edit of the designer.
#include <QCheckBox>
#include "platform/widgets/qtext.h"
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <regex>

#include "core/text.h"
#include "platform/report/designer/items.h"

namespace orvane::platform::report::designer {

namespace {

using orvane::platform::widgets::u8;
using orvane::platform::widgets::qs;

// A text shown through a mask: "[FormatFloat('mask', expr)]" is a number mask,
// "[FormatDateTime('mask', expr)]" a date mask; anything else has none.
struct Formato {
  // Also the row of the "Formato" combo box, which showElement sets from this number and reads
  // back as the chosen mask, so the numbering and the order of that list must change together.
  int kind = 0;  // 0 none, 1 number, 2 date
  // The mask as a person reads it, with the doubled quotes of the template text already made
  // single.
  std::string mask;
  // What the mask is applied to, without the outer brackets. Both strings stay empty when kind is
  // 0.
  std::string expr;
};

// Takes a masked text apart so that the inspector can show and replace its mask. For
// "[FormatFloat('0.00', Pedidos.VALOR)]" the result is kind 1, mask "0.00" and expression
// "Pedidos.VALOR". The whole text must match: "Total: [FormatFloat('0.00', X)]" gives kind 0,
// because other words stand around the call.
Formato formatoDe(const std::string& value) {
  // Built once, at the first call, since compiling a regex is costly and this runs at each display
  // of a text element. Inside the mask a quote counts only when doubled, so a single one ends it;
  // the function name matches in any case.
  static const std::regex r(R"(^\[(FormatFloat|FormatDateTime)\('((?:[^']|'')*)',\s*(.+)\)\]$)", std::regex::icase);
  std::smatch m;
  Formato f;
  if (std::regex_match(value, m, r)) {
    f.kind = core::equalsIgnoreCase(m[1].str(), "FormatFloat") ? 1 : 2;
    // Undoes the doubling of quotes that the "Formato" handler does when it writes a mask, so a
    // mask read and written again comes out the same.
    f.mask = core::replaceAll(m[2].str(), "''", "'");
    f.expr = m[3].str();
  }
  return f;
}

// The one expression of a text "[expr]"; empty when the text is anything else.
std::string expressaoUnica(const std::string& value) {
  // Three characters are the least that can hold an expression: "[X]" passes and "[]" does not.
  if (value.size() < 3 || value.front() != '[' || value.back() != ']') return {};
  const std::string dentro = value.substr(1, value.size() - 2);
  // An inner bracket means more than one expression, or one nested in another. "[A][B]" begins and
  // ends like a single expression but leaves "A][B" here, and is refused.
  if (dentro.find('[') != std::string::npos || dentro.find(']') != std::string::npos) return {};
  return dentro;
}

// Builds a millimetre field that shows its value and reports nothing by itself; each caller
// connects its own handler afterwards. The parent owns the widget.
QDoubleSpinBox* medida(const char* nome, double v, double min, double max, QWidget* pai) {
  auto* s = new QDoubleSpinBox(pai);
  s->setObjectName(nome);
  s->setDecimals(2);
  // The range has to come before the value: a spin box clamps to its current range, and Qt's
  // default upper bound of 99.99 would cut an A4 width of 210.
  s->setRange(min, max);
  s->setSingleStep(0.5);
  s->setSuffix(" mm");
  // Without this a typed "120" would pass through the values 1 and 12 on the way; the value is now
  // reported once the typing is done.
  s->setKeyboardTracking(false);
  s->setValue(v);
  return s;
}

}  // namespace

// Sets up the lasting frame: a bold title and body_, whose form_ is emptied and filled again by
// refresh. No properties appear until refresh is called. The stretch at the end keeps the form at
// the top of the panel.
Inspector::Inspector(ReportDesigner& d) : QWidget(&d), d_(d) {
  setObjectName("pnlinspetor");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  auto* titulo = new QLabel(u8("Propriedades"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  l->addWidget(titulo);
  body_ = new QWidget(this);
  form_ = new QFormLayout(body_);
  l->addWidget(body_);
  l->addStretch(1);
}

// Finds a field of the current form by object name, also one nested in a row such as "edtcor", or
// gives null when this form has none. The pointer is good until the next refresh, which deletes
// the fields. Band and element forms share names like "edtnome", which works because one form is
// shown at a time.
QWidget* Inspector::editor(const char* name) const { return body_->findChild<QWidget*>(QString::fromLatin1(name)); }

// removeRow deletes the row's label and field as well as taking them out of the layout, so
// pointers to old fields must not be kept across this call.
void Inspector::clear() {
  while (form_->rowCount() > 0) form_->removeRow(0);
}

// Rebuilds the form from the document. A selected element wins over a selected band, and the page
// is what remains. With several elements selected, the first one chosen is shown and edited. A
// name that the document no longer holds falls through to the next choice instead of leaving the
// form empty.
void Inspector::refresh() {
  clear();
  const std::vector<std::string> sel = d_.selection();
  const Model& doc = d_.document();
  if (!sel.empty()) {
    if (const Element* e = const_cast<Model&>(doc).element(sel.front())) return showElement(*e);
  }
  if (!d_.selectedBand().empty())
    if (const Band* b = const_cast<Model&>(doc).band(d_.selectedBand())) return showBand(*b);
  showPage();
}

// Shows the report's name and paper. The size, orientation and margin fields share one handler,
// which reads them all and sets the page as a whole.
void Inspector::showPage() {
  const PageSetup pg = d_.document().page();
  auto* nome = new QLineEdit(qs(d_.document().name()), body_);
  nome->setObjectName("edtnomerelatorio");
  form_->addRow(u8("Relatório"), nome);
  connect(nome, &QLineEdit::editingFinished, this, [this, nome] {
    const std::string n = nome->text().toStdString();
    // editingFinished also comes when the field merely loses focus, so an unchanged name must not
    // become an undo step.
    if (n == d_.document().name()) return;
    d_.edit(u8("Nome do relatório"), [n](Model& d) {
      d.setName(n);
      return true;
    });
  });
  auto* papel = new QComboBox(body_);
  papel->setObjectName("cbxpapel");
  const std::pair<const char*, const char*> papeis[] = {{"A4", "a4"}, {"A5", "a5"}, {"Carta", "letter"}, {"Personalizado", "custom"}};
  for (const auto& [t, v] : papeis) papel->addItem(u8(t), u8(v));
  // findData gives -1 for a size outside the list; the first entry, A4, is then shown.
  papel->setCurrentIndex(std::max(0, papel->findData(qs(pg.size))));
  form_->addRow(u8("Papel"), papel);
  auto* orientacao = new QComboBox(body_);
  orientacao->setObjectName("cbxorientacao");
  orientacao->addItems({u8("Retrato"), u8("Paisagem")});
  orientacao->setCurrentIndex(pg.landscape ? 1 : 0);
  form_->addRow(u8("Orientação"), orientacao);
  auto* largura = medida("edtlargurapapel", pg.paperWidth, 10, 2000, body_);
  auto* altura = medida("edtalturapapel", pg.paperHeight, 10, 5000, body_);
  // Width and height can be typed only for a custom paper; the named sizes fix them in the handler
  // below. This is decided when the form is built, not when the combo box changes.
  largura->setEnabled(pg.size == "custom");
  altura->setEnabled(pg.size == "custom");
  form_->addRow(u8("Largura do papel"), largura);
  form_->addRow(u8("Altura do papel"), altura);
  QDoubleSpinBox* margens[4];
  const char* nomes[] = {"edtmargemesquerda", "edtmargemtopo", "edtmargemdireita", "edtmargembase"};
  const char* rotulos[] = {"Margem esquerda", "Margem superior", "Margem direita", "Margem inferior"};
  const double valores[] = {pg.left, pg.top, pg.right, pg.bottom};
  for (int i = 0; i < 4; ++i) {
    margens[i] = medida(nomes[i], valores[i], 0, 200, body_);
    form_->addRow(u8(rotulos[i]), margens[i]);
  }
  // The handler outlives this method, so it captures by value; capturing the array margens copies
  // its four pointers.
  auto aplicar = [this, papel, orientacao, largura, altura, margens] {
    // Starts from the document's present page, so whatever the form does not show is carried over
    // unchanged.
    PageSetup p = d_.document().page();
    p.size = papel->currentData().toString().toStdString();
    // The named sizes are written upright, and orientation is kept apart in landscape: A4 on its
    // side is still 210 by 297 with the flag set. Choosing "Personalizado" takes the numbers
    // standing in the two fields, so coming from A5 it starts at 148 by 210.
    if (p.size == "a4") p.paperWidth = 210, p.paperHeight = 297;
    else if (p.size == "a5") p.paperWidth = 148, p.paperHeight = 210;
    else if (p.size == "letter") p.paperWidth = 215.9, p.paperHeight = 279.4;
    else p.paperWidth = largura->value(), p.paperHeight = altura->value();
    p.landscape = orientacao->currentIndex() == 1;
    p.left = margens[0]->value();
    p.top = margens[1]->value();
    p.right = margens[2]->value();
    p.bottom = margens[3]->value();
    d_.edit(u8("Página"), [p](Model& d) {
      d.setPage(p);
      return true;
    });
  };
  // activated comes from a person's choice and not from setCurrentIndex, so filling the form makes
  // no edit.
  connect(papel, &QComboBox::activated, this, aplicar);
  connect(orientacao, &QComboBox::activated, this, aplicar);
  for (QDoubleSpinBox* s : {largura, altura, margens[0], margens[1], margens[2], margens[3]})
    connect(s, &QDoubleSpinBox::editingFinished, this, aplicar);
}

// Shows a band's name and height, and the property its kind uses: a dataset for master and detail
// bands, a condition for group headers, and the band it follows, for reading only, for child
// bands.
void Inspector::showBand(const Band& b) {
  // The handlers keep the name and look the band up again at each edit, because the reference b
  // may not outlive a change to the document.
  const std::string banda = b.name;
  form_->addRow(u8("Banda"), new QLabel(u8(bandCaption(b.kind)), body_));
  auto* nome = new QLineEdit(qs(b.name), body_);
  nome->setObjectName("edtnome");
  form_->addRow(u8("Nome"), nome);
  connect(nome, &QLineEdit::editingFinished, this, [this, nome, banda] {
    const std::string n = nome->text().toStdString();
    if (n == banda) return;
    d_.edit(u8("Renomear"), [&](Model& d) { return d.rename(banda, n); });
  });
  auto* altura = medida("edtaltura", b.height, 0, 1000, body_);
  form_->addRow(u8("Altura"), altura);
  // The height goes through the designer's own bandHeight instead of an edit written here.
  connect(altura, &QDoubleSpinBox::editingFinished, this, [this, altura, banda] { d_.bandHeight(banda, altura->value()); });
  if (b.kind == BandKind::Master || b.kind == BandKind::Detail) {
    auto* dados = new QLineEdit(qs(b.data), body_);
    dados->setObjectName("edtdados");
    form_->addRow(u8("Dataset"), dados);
    connect(dados, &QLineEdit::editingFinished, this, [this, dados, banda] {
      const std::string v = dados->text().toStdString();
      d_.edit(u8("Dataset"), [&](Model& d) {
        Band* x = d.band(banda);
        // Answering false tells edit that nothing changed, both when the band is gone and when the
        // field was left with the same text.
        if (!x || x->data == v) return false;
        x->data = v;
        // Each direct write to a band or element in this code also sets changed; a new property
        // must do the same.
        x->changed = true;
        return true;
      });
    });
  }
  if (b.kind == BandKind::GroupHeader) {
    auto* cond = new QLineEdit(qs(b.condition), body_);
    cond->setObjectName("edtcondicao");
    form_->addRow(u8("Condição"), cond);
    connect(cond, &QLineEdit::editingFinished, this, [this, cond, banda] {
      const std::string v = cond->text().toStdString();
      d_.edit(u8("Condição"), [&](Model& d) {
        Band* x = d.band(banda);
        if (!x || x->condition == v) return false;
        x->condition = v;
        x->changed = true;
        return true;
      });
    });
  }
  if (b.kind == BandKind::Child) form_->addRow(u8("Depois de"), new QLabel(qs(b.parent), body_));
}

// Builds the form of one element: name and geometry for all kinds, then the fields of its kind.
// The local helpers marca, texto and escolha make a field and connect it through mudar, with a
// pointer to the member it edits.
void Inspector::showElement(const Element& e) {
  const std::string nomeEl = e.name;
  // One property of the element, changed through the designer.
  auto mudar = [this, nomeEl](const char* que, std::function<bool(Element&)> f) {
    // The element is found by name inside the edit, and f answers whether it altered anything; a
    // false from either step leaves changed untouched and reports no change to the designer.
    d_.edit(u8(que), [&](Model& d) {
      Element* x = d.element(nomeEl);
      if (!x || !f(*x)) return false;
      x->changed = true;
      return true;
    });
  };
  // Indexed by the number of the element's kind, so the order must follow ElementKind, and a new
  // kind needs its caption here or the lookup runs past the end.
  const char* tipos[] = {"Texto", "Linha", "Caixa", "Figura", "Código de barras"};
  form_->addRow(u8("Elemento"), new QLabel(u8(tipos[static_cast<int>(e.kind)]), body_));
  auto* nome = new QLineEdit(qs(e.name), body_);
  nome->setObjectName("edtnome");
  form_->addRow(u8("Nome"), nome);
  connect(nome, &QLineEdit::editingFinished, this, [this, nome, nomeEl] {
    const std::string n = nome->text().toStdString();
    if (n == nomeEl) return;
    d_.edit(u8("Renomear"), [&](Model& d) { return d.rename(nomeEl, n); });
  });
  struct Medida {
    const char* nome;
    const char* rotulo;
    double Element::*campo;
  };
  const Medida medidas[] = {{"edtx", "Esquerda", &Element::x},
                            {"edty", "Topo", &Element::y},
                            {"edtw", "Largura", &Element::w},
                            {"edth", "Altura", &Element::h}};
  for (const Medida& m : medidas) {
    auto* s = medida(m.nome, e.*(m.campo), -1000, 1000, body_);
    form_->addRow(u8(m.rotulo), s);
    // The member pointer is copied into c because m refers to an array that is gone when the
    // handler runs.
    connect(s, &QDoubleSpinBox::editingFinished, this, [mudar, s, c = m.campo] {
      mudar("Posição", [&](Element& x) {
        // Doubles are compared with a tiny tolerance, so rounding noise does not count as a move.
        if (std::abs(x.*c - s->value()) < 1e-9) return false;
        x.*c = s->value();
        return true;
      });
    });
  }
  // This helper captures by reference because it is used only while the form is built; the handler
  // inside it lives longer and captures by value.
  auto marca = [&](const char* objeto, const char* rotulo, bool Element::*campo) {
    auto* c = new QCheckBox(u8(rotulo), body_);
    c->setObjectName(objeto);
    // Set before the connection is made: toggled also fires for a change from code and would
    // otherwise turn the display of a checked box into an edit.
    c->setChecked(e.*campo);
    form_->addRow(QString(), c);
    connect(c, &QCheckBox::toggled, this, [mudar, campo](bool on) {
      mudar("Opção", [&](Element& x) {
        x.*campo = on;
        return true;
      });
    });
  };
  auto texto = [&](const char* objeto, const char* rotulo, std::string Element::*campo) {
    auto* l = new QLineEdit(qs(e.*campo), body_);
    l->setObjectName(objeto);
    form_->addRow(u8(rotulo), l);
    connect(l, &QLineEdit::editingFinished, this, [mudar, l, campo] {
      const std::string v = l->text().toStdString();
      mudar("Valor", [&](Element& x) {
        if (x.*campo == v) return false;
        x.*campo = v;
        return true;
      });
    });
    // Returned for the picture's "Embutir" button, which reads the path from this field.
    return l;
  };
  const bool ehTexto = e.kind == ElementKind::Text;
  if (ehTexto) {
    texto("edtvalor", "Texto", &Element::value);
    auto* fonte = new QFontComboBox(body_);
    fonte->setObjectName("cbxfonte");
    fonte->setCurrentFont(QFont(qs(e.family)));
    // Shows the family name as the template has it, even where the combo box would settle on
    // another font because that one is not installed.
    fonte->setEditText(qs(e.family));
    form_->addRow(u8("Fonte"), fonte);
    connect(fonte, &QFontComboBox::activated, this, [mudar, fonte](int) {
      const std::string f = fonte->currentText().toStdString();
      mudar("Fonte", [&](Element& x) {
        if (x.family == f) return false;
        x.family = f;
        return true;
      });
    });
    auto* tamanho = new QDoubleSpinBox(body_);
    tamanho->setObjectName("edttamanho");
    tamanho->setRange(1, 200);
    tamanho->setDecimals(1);
    tamanho->setKeyboardTracking(false);
    tamanho->setValue(e.size);
    form_->addRow(u8("Tamanho"), tamanho);
    connect(tamanho, &QDoubleSpinBox::editingFinished, this, [mudar, tamanho] {
      mudar("Tamanho", [&](Element& x) {
        if (std::abs(x.size - tamanho->value()) < 1e-9) return false;
        x.size = tamanho->value();
        return true;
      });
    });
    marca("ckbnegrito", "Negrito", &Element::bold);
    marca("ckbitalico", "Itálico", &Element::italic);
    auto escolha = [&](const char* objeto, const char* rotulo, std::string Element::*campo,
                       std::vector<std::pair<const char*, const char*>> itens) {
      auto* c = new QComboBox(body_);
      c->setObjectName(objeto);
      for (const auto& [t, v] : itens) c->addItem(u8(t), u8(v));
      int i = c->findData(qs(e.*campo));
      if (i < 0 && e.*campo == "left") i = 0;
      c->setCurrentIndex(std::max(0, i));
      form_->addRow(u8(rotulo), c);
      connect(c, &QComboBox::activated, this, [mudar, c, campo](int) {
        const std::string v = c->currentData().toString().toStdString();
        mudar("Alinhamento", [&](Element& x) {
          // The first alignment choice stores an empty value, and a template may also spell it
          // "left"; choosing "Esquerda" over "left" is thus no change and the spelling stays.
          if (x.*campo == v || (v.empty() && x.*campo == "left")) return false;
          x.*campo = v;
          return true;
        });
      });
    };
    escolha("cbxalinhamento", "Alinhamento", &Element::align,
            {{"Esquerda", ""}, {"Centro", "center"}, {"Direita", "right"}, {"Justificado", "justify"}});
    escolha("cbxvertical", "Vertical", &Element::valign,
            {{"(padrão)", ""}, {"Topo", "top"}, {"Centro", "center"}, {"Base", "bottom"}});
    marca("ckbquebra", "Quebrar linhas", &Element::wrap);
    marca("ckbesticar", "Esticar", &Element::stretch);
    marca("ckbreduzir", "Reduzir para caber", &Element::shrink);
    marca("ckbmoldura", "Moldura", &Element::border);
    // The mask of a text of one expression.
    const Formato f = formatoDe(e.value);
    auto* formato = new QComboBox(body_);
    formato->setObjectName("cbxformato");
    formato->addItems({u8("(nenhum)"), u8("Número"), u8("Data/Hora")});
    formato->setCurrentIndex(f.kind);
    auto* mascara = new QLineEdit(qs(f.mask), body_);
    mascara->setObjectName("edtmascara");
    mascara->setPlaceholderText(u8("###,##0.00 ou dd/mm/yyyy"));
    form_->addRow(u8("Formato"), formato);
    form_->addRow(u8("Máscara"), mascara);
    // Rewrites the text around its expression. With "Número" and no mask, "[Pedidos.VALOR]"
    // becomes "[FormatFloat('###,##0.00', Pedidos.VALOR)]"; "(nenhum)" turns it back into
    // "[Pedidos.VALOR]".
    auto aplicar = [this, mudar, formato, mascara] {
      const int k = formato->currentIndex();
      std::string m = mascara->text().toStdString();
      if (k == 1 && m.empty()) m = "###,##0.00";
      if (k == 2 && m.empty()) m = "dd/mm/yyyy";
      std::string erro;
      mudar("Formato", [&](Element& x) {
        // The text is read again at this moment, since it may have been edited after the form was
        // built. An existing mask is taken off first; otherwise going from number to date would
        // wrap one call inside the other.
        const Formato atual = formatoDe(x.value);
        const std::string expr = atual.kind ? atual.expr : expressaoUnica(x.value);
        if (expr.empty()) {
          // Kept in a variable and shown after edit has returned, so that no message appears in
          // the middle of a change.
          erro = "O formato vale para um texto de uma só expressão, como [frxDBDataset1.VALOR].";
          return false;
        }
        std::string novo = "[" + expr + "]";
        if (k > 0)
          novo = std::string("[") + (k == 1 ? "FormatFloat" : "FormatDateTime") + "('" +
                 core::replaceAll(m, "'", "''") + "', " + expr + ")]";
        if (novo == x.value) return false;
        x.value = novo;
        return true;
      });
      if (!erro.empty()) d_.warn(erro);
    };
    connect(formato, &QComboBox::activated, this, aplicar);
    connect(mascara, &QLineEdit::editingFinished, this, aplicar);
  }
  if (e.kind == ElementKind::Barcode) {
    auto* tipo = new QComboBox(body_);
    tipo->setObjectName("cbxtipo");
    tipo->addItem(u8("Code 128"), u8("code128c"));
    tipo->addItem(u8("2 de 5 intercalado"), u8("i2of5"));
    tipo->addItem(u8("QR Code"), u8("qr"));
    tipo->setCurrentIndex(std::max(0, tipo->findData(qs(e.barcode))));
    form_->addRow(u8("Tipo"), tipo);
    connect(tipo, &QComboBox::activated, this, [mudar, tipo](int) {
      const std::string v = tipo->currentData().toString().toStdString();
      mudar("Tipo", [&](Element& x) {
        if (x.barcode == v) return false;
        x.barcode = v;
        return true;
      });
    });
    texto("edtvalor", "Conteúdo", &Element::value);
  }
  if (e.kind == ElementKind::Picture) {
    // From a file beside the template, embedded in it, or from a field.
    QLineEdit* arquivo = texto("edtarquivo", "Arquivo", &Element::file);
    auto* embutir = new QPushButton(u8("Embutir"), body_);
    embutir->setObjectName("btnembutir");
    form_->addRow(QString(), embutir);
    connect(embutir, &QPushButton::clicked, this, [this, mudar, arquivo] {
      QFile f(arquivo->text());
      QByteArray bytes;
      if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
      QImage img;
      // A file that cannot be opened leaves bytes empty and ends in the same message as one that
      // Qt cannot decode. The decoded image serves as a test only; the file's own bytes are what
      // gets stored.
      if (bytes.isEmpty() || !img.loadFromData(bytes)) {
        d_.warn("Figura não encontrada: " + arquivo->text().toStdString());
        return;
      }
      const std::string b64 = bytes.toBase64().toStdString();
      mudar("Embutir figura", [&](Element& x) {
        x.image = b64;
        // Embedding replaces the other two sources, so the path and the field expression are
        // cleared in the same edit and one undo brings them back.
        x.file.clear();
        x.value.clear();
        return true;
      });
    });
    auto* campo = new QLineEdit(qs(e.value), body_);
    campo->setObjectName("edtcampo");
    campo->setPlaceholderText(u8("[frxDBDataset1.FOTO]"));
    form_->addRow(u8("Campo"), campo);
    connect(campo, &QLineEdit::editingFinished, this, [mudar, campo] {
      const std::string v = campo->text().toStdString();
      mudar("Figura do campo", [&](Element& x) {
        if (x.value == v) return false;
        x.value = v;
        // A field expression takes the place of the file and the embedded image. Emptying the
        // expression leaves those two as they are.
        if (!v.empty()) {
          x.file.clear();
          x.image.clear();
        }
        return true;
      });
    });
    if (!e.image.empty()) form_->addRow(QString(), new QLabel(u8("Figura embutida no modelo"), body_));
  }
  if (ehTexto || e.kind == ElementKind::Line || e.kind == ElementKind::Box) {
    auto* espessura = new QDoubleSpinBox(body_);
    espessura->setObjectName("edtespessura");
    espessura->setRange(0.05, 10);
    espessura->setDecimals(2);
    espessura->setSingleStep(0.1);
    espessura->setKeyboardTracking(false);
    espessura->setValue(e.lineWidth);
    form_->addRow(u8("Espessura"), espessura);
    connect(espessura, &QDoubleSpinBox::editingFinished, this, [mudar, espessura] {
      mudar("Espessura", [&](Element& x) {
        if (std::abs(x.lineWidth - espessura->value()) < 1e-9) return false;
        x.lineWidth = espessura->value();
        // Set together with a real change of width; leaving the field at the same value does not
        // touch it.
        x.lineWidthWritten = true;
        return true;
      });
    });
    auto* linha = new QWidget(body_);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto* cor = new QLineEdit(qs(e.color), linha);
    cor->setObjectName("edtcor");
    cor->setPlaceholderText("#000000");
    auto* escolher = new QPushButton(u8("..."), linha);
    escolher->setObjectName("btncor");
    escolher->setMaximumWidth(30);
    h->addWidget(cor, 1);
    h->addWidget(escolher);
    form_->addRow(u8("Cor"), linha);
    auto aplicarCor = [mudar, cor] {
      // Lower case makes "#FF0000" and "#ff0000" the same colour, so retyping it in capitals is no
      // edit.
      const std::string v = core::lowerAscii(cor->text().toStdString());
      mudar("Cor", [&](Element& x) {
        if (x.color == v) return false;
        x.color = v;
        return true;
      });
    };
    connect(cor, &QLineEdit::editingFinished, this, aplicarCor);
    connect(escolher, &QPushButton::clicked, this, [this, cor, aplicarCor] {
      auto* dlg = new QColorDialog(QColor(cor->text().isEmpty() ? QString("#000000") : cor->text()), this);
      // open returns at once and the dialog lives on after this handler, so it is made on the heap
      // and deletes itself when closed.
      dlg->setAttribute(Qt::WA_DeleteOnClose);
      connect(dlg, &QColorDialog::colorSelected, this, [cor, aplicarCor](const QColor& c) {
        cor->setText(c.name());
        // setText does not emit editingFinished, so the chosen colour has to be applied by hand.
        aplicarCor();
      });
      dlg->open();
    });
  }
}

}  // namespace orvane::platform::report::designer
