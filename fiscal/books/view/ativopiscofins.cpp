/*
 * Shows and edits one PIS/COFINS fixed asset, with a read-only grid of the books that took its
 * instalments. The constructor builds the main query, the bound fields and the detail query, then
 * opens the main query, whose afterOpen opens the detail and ties the field handlers. Changing the
 * emission date, the entry value or the number of instalments sends control to Plano, which
 * recalculates the instalment plan and writes it back to the fields. The code checks and the plan
 * rules themselves are left to TControllerAtivoPisCofins.
 */
#include "fiscal/books/view/ativopiscofins.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/books/orm/ativopiscofins.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/exportar.h"

namespace orvane::fiscal::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it; it is null while no window is registered.
Tfrmativopiscofins*& Tfrmativopiscofins::ativo() {
  static Tfrmativopiscofins* f = nullptr;
  return f;
}

Tfrmativopiscofins::Tfrmativopiscofins(QWidget* owner)
    : RecordFormWindow(owner, "frmativopiscofins", "Ativo Imobilizado PIS/COFINS") {
  qry_ = std::make_unique<db::Query>(session().confire());
  // The LEFT JOINs keep the asset in the result even when its product, supplier or account is
  // missing; the name is then simply null.
  qry_->setSql(
      "SELECT A.*, P.NMPRODUTO, F.NMFORNECEDOR, C.NMPLCONTABIL0500 FROM ATIVOPISCOFINS A LEFT JOIN PRODUTO P ON "
      "P.CDEMPRESA=A.CDEMPRESA AND P.CDPRODUTO=A.CDPRODUTO LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=A.CDEMPRESA AND "
      "F.CDFORNECEDOR=A.CDFORNECEDOR LEFT JOIN PLCONTABIL0500 C ON C.CDEMPRESA=A.CDEMPRESA AND "
      "C.CDPLCONTABIL0500=A.CDPLCONTABIL0500 WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDATIVOPISCOFINS=:CDATIVOPISCOFINS");
  // The SELECT joins four tables, so the one that receives the changes is named.
  qry_->setUpdateTable("ativopiscofins");
  criarCabecalho("Ativo Imobilizado PIS/COFINS");
  criarControlador("ativopiscofins", "Ativo Imobilizado PIS/COFINS", "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  // The parameters must be set before the open further down. With -1 as the code the form starts
  // without an asset, until Abrir asks for one.
  qry_->setParam("cdativopiscofins", std::int64_t{-1});

  Grade doc = grupo("Documento", "gbxdocumento", this);
  doc.par("Produto", codigoBusca(*qry_, "cdproduto", this, buscaTabela(*qry_, "produto")));
  QWidget* nmproduto = campo(*qry_, "nmproduto", this);
  // The name comes from the joined product table and is not a column of the asset, so it is shown
  // but cannot be typed over.
  nmproduto->setEnabled(false);
  doc.par("", nmproduto);
  doc.par("Nota", campo(*qry_, "nudocumento", this));
  doc.par("Emissão", dataEdit(*qry_, "dtemissao", this));
  doc.par("Fornecedor", codigoBusca(*qry_, "cdfornecedor", this, buscaTabela(*qry_, "fornecedor")));
  QWidget* nmfornecedor = campo(*qry_, "nmfornecedor", this);
  nmfornecedor->setEnabled(false);
  doc.par("", nmfornecedor);
  raiz()->addWidget(doc.dono);

  Grade pis = grupo("PIS", "gbxpis", this);
  pis.par("Situação Tributária", lookup(*qry_, "nustpis", "stpis", this, {}, "cbxnustpis"));
  pis.par("Alíquota", valor(*qry_, "alpis", this));
  raiz()->addWidget(pis.dono);
  Grade cofins = grupo("COFINS", "gbxcofins", this);
  cofins.par("Situação Tributária", lookup(*qry_, "nustcofins", "stcofins", this, {}, "cbxnustcofins"));
  cofins.par("Alíquota", valor(*qry_, "alcofins", this));
  raiz()->addWidget(cofins.dono);

  Grade val = grupo("Valores", "gbxvalores", this);
  val.par("Entrada", valor(*qry_, "vlentrada", this));
  val.par("Saldo", valor(*qry_, "vlsaldo", this));
  val.par("Dedução", valor(*qry_, "vldeducao", this));
  val.par("Parcela Atual", campo(*qry_, "nuparcela", this));
  QWidget* inicio = dataEdit(*qry_, "dtinicio", this);
  // The start date is a result of the plan: Plano overwrites it, so it is not open to typing.
  inicio->setEnabled(false);
  val.par("Início", inicio);
  val.par("Término", dataEdit(*qry_, "dttermino", this));
  val.par("Qtd Parcelas", campo(*qry_, "qtparcela", this));
  raiz()->addWidget(val.dono);

  Grade cfg = grupo("Configuração", "gbxconfiguracao", this);
  cfg.par("Utilização dos Bens Incorporado", lookup(*qry_, "cdpiscofinsbemutilizacao", "piscofinsbemutilizacao", this));
  cfg.par("Origem Bem Incorporado", lookup(*qry_, "cdpiscofinsbemorigem", "piscofinsbemorigem", this));
  cfg.par("Bens Incorporado ao Ativo Imobilizado", lookup(*qry_, "cdpiscofinsbemativo", "piscofinsbemativo", this));
  cfg.par("Base Cálculo Crédito", lookup(*qry_, "cdbccalculocredito", "bccalculocredito", this));
  cfg.par("Plano Contábil 0500", codigoBusca(*qry_, "cdplcontabil0500", this, buscaTabela(*qry_, "plcontabil0500")));
  QWidget* nmplcontabil0500 = campo(*qry_, "nmplcontabil0500", this);
  nmplcontabil0500->setEnabled(false);
  cfg.par("", nmplcontabil0500);
  raiz()->addWidget(cfg.dono);

  qrylivros_ = std::make_unique<db::Query>(session().confire());
  // Book codes are yyyymm, so ordering by CDLP1A lists the instalments from the oldest period to
  // the newest.
  qrylivros_->setSql(
      "SELECT L.*, B.DTINICIO, B.DTFINAL FROM LP1AATIVOPISCOFINS L JOIN LP1A B ON B.CDEMPRESA=L.CDEMPRESA AND "
      "B.CDLP1A=L.CDLP1A WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDATIVOPISCOFINS=:CDATIVOPISCOFINS ORDER BY L.CDLP1A");
  // The query's two parameters have the names of fields in the main query and are not set by hand
  // here; the master link ties the grid to the asset on screen.
  qrylivros_->setMaster(qry_.get());
  // Takes the column by value and returns the changed copy, so it can wrap coluna directly inside
  // the list below.
  auto soma = [](widgets::Column c) {
    c.footer = widgets::Summary::Sum;
    return c;
  };
  auto* g = new widgets::DataGrid(*qrylivros_, this);
  g->setObjectName("tbvlivros");
  g->setReadOnly(true);
  g->setFooterVisible(true);
  g->setColumns({coluna("cdlp1a", "Livro", true), coluna("dtinicio", "Início", true), coluna("dtfinal", "Final", true),
                 coluna("nuparcela", "Parcela", true), soma(coluna("vldeducao", "Dedução", true)),
                 soma(coluna("vlsaldo", "Saldo", true)), soma(coluna("vlbasepis", "Base PIS", true)),
                 soma(coluna("vlpis", "Valor PIS", true)), soma(coluna("vlbasecofins", "Base Cofins", true)),
                 soma(coluna("vlcofins", "Valor COFINS", true))});
  ui::view::LigarExportacao(*g);
  raiz()->addWidget(g, 1);
  // Runs after each open, but the handlers must be tied only once, or one change would run Plano
  // several times. The flag ligados lives in the closure, which is why the lambda is mutable.
  qry_->afterOpen = [this, ligados = false](db::Dataset& ds) mutable {
    if (!qrylivros_->active()) qrylivros_->open();
    if (ligados) return;
    ligados = true;
    // These are the inputs of the plan. Plano writes none of the three, so its own writes do not
    // start it again.
    for (const char* c : {"dtemissao", "vlentrada", "qtparcela"}) ds.onChange(c, [this](db::Field&) { Plano(); });
    ds.onValidate("cdfornecedor", [this, &ds](db::Field&) {
      // The text returned by the supplier check becomes the tooltip of the name box, which is
      // looked up by object name and skipped if absent.
      const std::string rzsocial = TControllerAtivoPisCofins::ValidarFornecedor(ds);
      if (QWidget* nome = findChild<QWidget*>("nmfornecedor")) nome->setToolTip(QString::fromStdString(rzsocial));
    });
    ds.onValidate("cdproduto", [&ds](db::Field&) { TControllerAtivoPisCofins::ValidarProduto(ds); });
    ds.onValidate("cdplcontabil0500", [&ds](db::Field&) { TControllerAtivoPisCofins::ValidarPlcontabil0500(ds); });
  };
  // Leaving a code box that names a row its table no longer holds: warned
  // (the account refused while edited), the focus back in the box. A code typed
  // and refused is the field's own check, not this one.
  for (const char* c : {"cdfornecedor", "cdproduto", "cdplcontabil0500"})
    if (auto* e = findChild<widgets::DbButtonEdit*>(c))
      connect(e, &QLineEdit::editingFinished, this, [this, e, campo = std::string(c)] {
        // Qt sets this flag when the user edits the text and clears it on setText, so only a code
        // left as it was loaded goes on to the check below.
        if (e->isModified()) return;
        ui::view::acao(this, [&] {
          if (!TControllerAtivoPisCofins::CodigoSaiu(*qry_, campo, e->text().toStdString())) e->setFocus();
        });
      });
  // Must come after afterOpen is assigned, so that this first open already opens the books query
  // and ties the handlers.
  qry_->open();
  ligarAcoes([this] { controlador().Salvar(true); });
  registrarUso(this);
  concluir();
  // Only the first window registers; a second one opened beside it leaves the pointer as it is.
  if (!ativo()) ativo() = this;
}

Tfrmativopiscofins::~Tfrmativopiscofins() {
  // Clears the pointer only if it refers to this window, so closing a second window does not
  // unregister the first.
  if (ativo() == this) ativo() = nullptr;
}

bool Tfrmativopiscofins::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Copies the fields into a temporary record, lets the controller calculate on it and writes the
// results back. Outside editing it does nothing, so merely showing a stored asset does not change
// its plan.
void Tfrmativopiscofins::Plano() {
  if (!qry_->editing()) return;
  TAtivoPISCOFINS a;
  a.dtemissao = qry_->field("dtemissao").asDate();
  a.vlentrada = qry_->field("vlentrada").asCurrency();
  a.qtparcela = qry_->field("qtparcela").asInteger();
  // The current results are copied in too, so whatever CalcularPlano leaves alone is written back
  // with the value it had.
  a.nuparcela = qry_->field("nuparcela").asInteger();
  a.vlsaldo = qry_->field("vlsaldo").asCurrency();
  a.vldeducao = qry_->field("vldeducao").asCurrency();
  a.dttermino = qry_->field("dttermino").asDate();
  // Without an emission date there is nothing to start the plan from, and the fields stay as they
  // are.
  if (a.dtemissao.isEmpty()) return;
  TControllerAtivoPisCofins::CalcularPlano(a, TModelLp1a::dtfinal());
  qry_->field("dtinicio").setValue(a.dtinicio);
  // The start date is already written at this point. With 0 instalments only that field changes
  // and the other four keep their values; with 48 all five are written.
  if (a.qtparcela < 1) return;
  qry_->field("nuparcela").setValue(a.nuparcela);
  qry_->field("vlsaldo").setCurrency(a.vlsaldo);
  qry_->field("vldeducao").setCurrency(a.vldeducao);
  qry_->field("dttermino").setValue(a.dttermino);
}

}  // namespace orvane::fiscal::view
