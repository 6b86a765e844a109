#include "invoicing/billing/view/envio_email.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

#include "core/errors.h"
#include "invoicing/billing/controller/faturamento.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {
// A function-local static is created on first use, so setEspera and the constructor reach the same
// object whichever comes first. It starts empty.
TEnvioEmailFaturamento::Espera& espera() {
  static TEnvioEmailFaturamento::Espera e;
  return e;
}
// The pause as milliseconds since midnight: 00:05:00 gives 300,000 and 00:00:15 gives 15,000. The
// LL factors keep the arithmetic in 64 bits.
std::int64_t milissegundos(const QTimeEdit* t) {
  const QTime h = t->time();
  return h.hour() * 3'600'000LL + h.minute() * 60'000LL + h.second() * 1'000LL + h.msec();
}
}  // namespace

void Tfrmfaturamentoenvioemail::setEspera(TEnvioEmailFaturamento::Espera e) { espera() = std::move(e); }

Tfrmfaturamentoenvioemail::Tfrmfaturamentoenvioemail(int tipo, const TFaturamentoEmailDuplicataList& lista,
                                                     std::string layout, const messaging::TEventoEmail& evento,
                                                     QWidget* parent)
    : QDialog(parent), tipo_(tipo), layout_(std::move(layout)) {
  // The form keeps its own copy of the event, since enviarLinha reads the title, subject and copy
  // addresses again at each send.
  evento_.CopiarObjeto(evento);
  setObjectName("frmfaturamentoenvioemail");
  setWindowTitle("Envio de Email");
  resize(1200, 600);
  // Created before the widgets because the grid below is bound to its dataset. The callback
  // captures this, so the sender must not outlive the form; it is a member for that reason.
  envio_ = std::make_unique<TEnvioEmailFaturamento>(
      lista, [this](db::Dataset& l) { enviarLinha(l); }, espera());

  auto* raiz = new QVBoxLayout(this);
  auto* tb = new QToolBar(this);
  tb->setObjectName("tlb");
  // Adds a toolbar action that runs fazer through ui::view::acao. The inner lambda copies fazer,
  // because the parameter is gone by the time the action is triggered.
  auto acao = [&](const char* nome, const char* texto, std::function<void()> fazer) {
    QAction* a = tb->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
    return a;
  };
  acao("actenviar", "Enviar", [this] { actEnviarExecute(); });
  acao("actenviartodos", "Enviar Todos", [this] { actEnviarTodosExecute(); });
  tb->addSeparator();
  // The batch settings on a row of their own under the toolbar.
  auto* faixas = new QHBoxLayout;
  // Puts a caption and its box on the settings row; setBuddy ties the two for keyboard access.
  auto rotulo = [&](const char* texto, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    faixas->addWidget(l);
    faixas->addWidget(w);
    faixas->addSpacing(12);
  };
  faixa_ = new QSpinBox(this);
  faixa_->setObjectName("edtfaixa");
  faixa_->setRange(0, 100000);
  faixa_->setValue(50);
  rotulo("Faixa email´s por vez", faixa_);
  tempoFaixa_ = new QTimeEdit(QTime(0, 5, 0), this);
  tempoFaixa_->setObjectName("edttempofaixa");
  tempoFaixa_->setDisplayFormat("HH:mm:ss");
  rotulo("Tempo entre cada faixa", tempoFaixa_);
  tempoEmail_ = new QTimeEdit(QTime(0, 0, 15), this);
  tempoEmail_->setObjectName("edttempoemail");
  tempoEmail_->setDisplayFormat("HH:mm:ss");
  rotulo("Tempo entre cada email", tempoEmail_);
  faixas->addStretch(1);
  // These actions are created after the boxes yet still land on the toolbar, after the separator,
  // because acao adds to tb.
  acao("actselecionartudo", "Selecionar tudo", [this] { envio_->SelecionarTudo(); });
  acao("actinverterselecao", "Inverter seleção", [this] { envio_->InverterSelecao(); });
  acao("actdesmarcartudo", "Desmarcar tudo", [this] { envio_->DesmarcarTudo(); });
  raiz->addWidget(tb);
  raiz->addLayout(faixas);

  using ui::view::registro::coluna;
  auto* g = new widgets::DataGrid(envio_->mtb(), this);
  g->setObjectName("grd");
  g->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols = {coluna("boenviar", "Enviar"),
                                       coluna("boenviado", "Enviado", true),
                                       coluna("cdcliente", "Cliente", true),
                                       coluna("nmcliente", "Nome", true),
                                       coluna("listaemail", "Email"),
                                       coluna("nuduplicata", "Contas a Receber", true),
                                       coluna("vlduplicata", "Valor", true),
                                       coluna("dtvencimento", "Vencimento")};
  // One width per column, matched by position. A column added above needs its width here, or the
  // loop would read past the end of the array.
  const int larguras[] = {60, 70, 80, 260, 260, 130, 120, 100};
  for (std::size_t i = 0; i < cols.size(); ++i) cols[i].width = larguras[i];
  // Index 6 is vlduplicata; moving the columns means moving this index too.
  cols[6].mask = "R$ ,0.00;-R$ ,0.00";
  cols[6].footer = widgets::Summary::Sum;
  g->setColumns(std::move(cols));
  g->setFooterVisible(true);
  raiz->addWidget(g, 1);
  raiz->addWidget(ui::view::Navegador(*g, this, "nav"));

  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  auto* fechar = new QPushButton("&Fechar", this);
  fechar->setObjectName("btnfechar");
  // Closing accepts the dialog, but Enviar ignores that code and asks the sender whether something
  // was sent.
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  rodape->addWidget(fechar);
  raiz->addLayout(rodape);
}

Tfrmfaturamentoenvioemail::~Tfrmfaturamentoenvioemail() = default;

// Sends the documents of a single row. Kinds 2 and 3 go to their own controllers and return early;
// whatever other kind is given falls through to the slip report.
void Tfrmfaturamentoenvioemail::enviarLinha(db::Dataset& linha) {
  auto inteiro = [&](const char* campo) { return static_cast<std::int32_t>(linha.field(campo).asInt64()); };
  const std::string enderecos = linha.field("listaemail").asString();
  // This is the one kind that uses layout_, the name of the slip layout handed over by the caller.
  if (tipo_ == 2) {
    // The invoice's NFS-e (XML and DANFSe) with its invoices and slips.
    services::TControllerFaturamento::EnviarEmailNFSE(enderecos, inteiro("cdsaida"), inteiro("cdsetboleto"), layout_);
    return;
  }
  if (tipo_ == 3) {
    finance::TControllerDuplicata::EnviarFatura(inteiro("cdduplicata"), inteiro("cdsetboleto"),
                                                {evento_.dstitulo, evento_.dsassunto, evento_.emailcopia}, linha,
                                                true, enderecos);
    return;
  }
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 643;
  p.sqlwhere = WhereBoletoDuplicata(static_cast<std::int32_t>(linha.field("cdfaturamento").asInt64()),
                                    static_cast<std::int32_t>(linha.field("cdduplicata").asInt64()));
  // With this output and the preview switched off below, the report goes out without the person
  // having to confirm each message, which the batch depends on.
  p.dssaida = "emaildireto";
  p.email = linha.field("listaemail").asString();
  p.listaemail = evento_.emailcopia;
  // The title and subject are templates whose placeholders are filled from this row, so each
  // receivable gets its own text.
  p.dstitulo = messaging::TModelEventoEmail::TratarTitulo(evento_.dstitulo, linha);
  p.dsassunto = messaging::TModelEventoEmail::TratarAssunto(evento_.dsassunto, linha);
  p.nomepdf = "Boleto " + linha.field("nuduplicata").asString();
  p.bomostrarpreview = false;
  reports::TfrmPrint::print(p);
}

void Tfrmfaturamentoenvioemail::actEnviarExecute() { envio_->Enviar(); }

void Tfrmfaturamentoenvioemail::actEnviarTodosExecute() {
  // A size box the person emptied holds no number, whatever it showed before.
  const std::optional<int> faixa =
      faixa_->cleanText().trimmed().isEmpty() ? std::nullopt : std::optional<int>(faixa_->value());
  // An emptied box is passed as no value, which differs from a typed 0. With the initial settings
  // the call carries 50, 300,000 and 15,000.
  envio_->EnviarTodos(faixa, milissegundos(tempoFaixa_), milissegundos(tempoEmail_));
}

bool Tfrmfaturamentoenvioemail::Enviar(int tipo, const TFaturamentoEmailDuplicataList& lista,
                                       const std::string& layout, const messaging::TEventoEmail& evento) {
  Tfrmfaturamentoenvioemail f(tipo, lista, layout, evento);
  ui::view::executarDialogo(f);
  // The answer is read from the sender after the dialog has closed, while the form is still alive
  // on the stack.
  return f.envio().enviado();
}

}  // namespace orvane::services::view
