/*
 * Shows and corrects the freight values of one carrier line in a modal dialog.
 * ExibirCTETransportadora has the controller open the line, then montar builds the fields on the
 * controller's query, and the dialog runs. The fields edit that query directly, so OK only has to
 * call Gravar, and every other way out calls Cancelar. The order is fixed: montar needs the line
 * already open.
 */
#include "transport/cte/view/ctetransportadora.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "ui/record/view/campos_documento.h"
#include "transport/cte/controller/editor_frete.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::transport::view {

using namespace ui::view::registro;
using namespace sales::view::documento;

Tfrmctetransportadora::Tfrmctetransportadora(QWidget* parent)
    : QDialog(parent), ctl_(std::make_unique<TControllerEditorFrete>()) {
  setObjectName("frmctetransportadora");
  setWindowTitle(QStringLiteral("Transportadora"));
}

// Defined here because the header only declares TControllerEditorFrete, and unique_ptr needs the
// complete type to delete it.
Tfrmctetransportadora::~Tfrmctetransportadora() = default;

// Run once per dialog, after ctl_->Abrir: it binds the widgets to the controller's query and reads
// bloqueado() while building them.
void Tfrmctetransportadora::montar(bool bodescontoextra) {
  platform::db::Query& q = ctl_->qry();
  auto* raiz = new QVBoxLayout(this);
  auto* corpo = new QWidget(this);
  auto* g = new QGridLayout(corpo);
  Pares p{g, corpo, 2};
  QWidget* codigo = codigoBusca(q, "cdtransportadora", corpo, buscaTabela(q, "transportadora"));
  codigo->setObjectName("edtcdtransportadora");
  QWidget* nome = campo(q, "nmtransportadora", corpo, false);
  nome->setObjectName("edtnmtransportadora");
  nome->setEnabled(false);
  p.par("lblcdtransportadora", "Transportadora", codigo, nome);
  struct Valor {
    const char* campo;
    const char* rotulo;
    bool editavel;
  };
  // The order of the list is the order on screen. The last flag marks what may be typed; the rows
  // with false are for display only.
  for (const Valor& v : {Valor{"vlfrete", "Frete", true}, {"vlacrescimo", "Acréscimo", true},
                         {"vlpedagio", "Pedágio", true}, {"vldesconto", "Desconto", true},
                         {"vldescontoextra", "Desconto Extra", true}, {"vladiantamento", "Adiantamento", true},
                         {"vlirrf", "IRPF", false}, {"vlinss", "INSS", false}, {"vlsestsenat", "SEST/SENAT", false},
                         {"vlsaldo", "Valor", false}}) {
    const std::string n = std::string("edt") + v.campo;
    QWidget* w = numero(q, v.campo, corpo, n.c_str(), kValor, v.editavel);
    p.par((std::string("lbl") + v.campo).c_str(), v.rotulo, w);
    const bool extra = std::string(v.campo) == "vldescontoextra";
    // The extra discount is still created and bound, then hidden with its label. The label is
    // looked up by the name p.par was given, so this must follow that call.
    if (extra && !bodescontoextra) {
      w->setVisible(false);
      if (QWidget* l = corpo->findChild<QWidget*>("lblvldescontoextra")) l->setVisible(false);
    }
    // A locked line disables the fields that could otherwise be typed; the display fields are
    // disabled in either case.
    if (v.editavel && ctl_->bloqueado()) w->setEnabled(false);
    if (!v.editavel) w->setEnabled(false);
  }
  raiz->addWidget(corpo);
  QWidget* observacao = nomeado(memo(q, "dsobservacao", this), "mmodsobservacao");
  auto* rotulo = new QLabel(QStringLiteral("Observação"), this);
  rotulo->setObjectName("lbldsobservacao");
  rotulo->setBuddy(observacao);
  raiz->addWidget(rotulo);
  raiz->addWidget(observacao, 1);
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  connect(ok, &QPushButton::clicked, this, [this] {
    // The flag is set only once Gravar has returned, so a failed write leaves the dialog open with
    // the typed values.
    bool gravou = false;
    ui::view::acao(this, [&] {
      ctl_->Gravar();
      gravou = true;
    });
    if (gravou) accept();
  });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    ctl_->Cancelar();
    reject();
  });
  raiz->addWidget(botoes);
  resize(560, 520);
}

bool Tfrmctetransportadora::ExibirCTETransportadora(std::int32_t cdcte, std::int32_t cdautpagto, bool bodescontoextra,
                                                    core::Date dtemissao, core::Currency vlfrete,
                                                    std::int64_t cdtransportadora) {
  Tfrmctetransportadora d;
  // When the line cannot be opened no dialog appears, and the caller gets the same false as for a
  // cancel.
  if (!d.ctl_->Abrir(cdcte, cdtransportadora, cdautpagto, dtemissao, vlfrete)) return false;
  d.montar(bodescontoextra);
  const bool ok = ui::view::executarDialogo(d) == QDialog::Accepted;
  // Covers Esc and the window's close button, which bypass the handler of "&Cancelar". After that
  // button Cancelar runs a second time, so it must bear being repeated.
  if (!ok) d.ctl_->Cancelar();
  return ok;
}

}  // namespace orvane::transport::view
