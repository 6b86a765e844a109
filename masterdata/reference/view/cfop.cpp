/*
 * Builds and runs the form that edits one CFOP. The editors come from a fixed description of
 * groups and rows, which the constructor turns into controls bound to a single query; that query
 * is opened before they are made so its columns can be checked. Abrir loads a code through the
 * controller, and the query's events keep the heading in step with the record. Saving settles the
 * pending edit, checks the DIFAL rule, stores the record and then reloads the session's lists.
 */
#include "masterdata/reference/view/cfop.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

namespace {

// One row of the form: the column, its caption, and how it is edited.
enum class Tipo { Marca, Lista, Texto, Memo };
// Only Lista rows use the last two members. Without nome, the lookup receives an empty column
// name.
struct Linha {
  const char* campo;
  const char* titulo;
  Tipo tipo;
  const char* tabela = nullptr;  // Lista: the code table
  const char* nome = nullptr;    // its shown column
};
// An empty titulo means the rows go straight onto the page without a titled box.
struct Grupo {
  const char* titulo;
  std::vector<Linha> linhas;
};
// Groups and rows appear on the form in the order written here. Adding an editor takes one more
// entry, provided the column is in the query's result.
const std::vector<Grupo>& grupos() {
  static const std::vector<Grupo> g = {
      {"", {{"dscfop", "Descrição", Tipo::Memo},
            {"boativar", "Ativo", Tipo::Marca},
            {"bogerafinanceiro", "Gerar Financeiro", Tipo::Marca},
            {"boestoque", "Controlar Estoque", Tipo::Marca},
            {"bocustomedio", "Calcular Custo Médio", Tipo::Marca},
            {"bodiferencialaliquota", "Diferencial Alíquota", Tipo::Marca},
            {"bodifal", "Calcular Difal", Tipo::Marca},
            {"bolivroproducao", "Livro Produção", Tipo::Marca},
            {"bocte", "CT-e", Tipo::Marca},
            {"boestoqueterceiro", "Estoque Terceiro", Tipo::Marca},
            {"boicmssubtrib", "ICMS Substituição Tributária", Tipo::Marca},
            {"boaceitaicmssubtrib", "Aceita Produto de Substituição Tributária", Tipo::Marca},
            {"bodevolucao", "Devolução", Tipo::Marca},
            {"bopedido", "Considerar para aplicar a regra de situação no pedido de venda", Tipo::Marca},
            {"bopedido", "Pedido", Tipo::Marca},
            {"boufdiferente", "Usar em Dentro e Fora do Estado", Tipo::Marca},
            {"boicmsdestino", "Alíquota de ICMS de destino", Tipo::Marca},
            {"boicmstomadorfora", "Aplicar alíquota para tomador de fora da UF", Tipo::Marca},
            {"boicmstomadordentro", "Aplicar aliquota de destino para tomador de dentro da UF", Tipo::Marca},
            {"boicmsoutra", "ICMS Outra", Tipo::Marca},
            {"boretorno", "Controle de retorno", Tipo::Marca},
            {"boicmsvltotal", "Adicionar o valor do ICMS ao valor total ", Tipo::Marca},
            {"boicmsaproveitamento", "Aproveitamento de ICMS", Tipo::Marca},
            {"alicms", "%", Tipo::Texto},
            {"alicmsncontribuinte", "% para não contribuinte", Tipo::Texto},
            {"dsmensagem", "Mensagem", Tipo::Memo},
            {"cdcfopdevolucao", "Usar este CFOP na devolução", Tipo::Lista, "cfop", "nmcfop"},
            {"cdtpitem", "Tipo de Item", Tipo::Lista, "tpitem"},
            {"cdnfefinalidade", "NFE Finalidade", Tipo::Lista, "nfefinalidade"},
            {"cdbccalculocredito", "BC Crédito PIS/COFINS", Tipo::Lista, "bccalculocredito"}}},
      {"Ciapi", {{"botributadaciapi", "Tributada e Exportação", Tipo::Marca},
                 {"bosaidaciapi", "Saída", Tipo::Marca}}},
      {"Situação Tributária Simples Nacional",
       {{"nusticmssimples", "ICMS", Tipo::Lista, "sticms", "nmsticms"},
        {"nustipisimples", "IPI", Tipo::Lista, "stipi", "nmstipi"},
        {"nustpissimples", "PIS", Tipo::Lista, "stpis", "nmstpis"},
        {"nustcofinssimples", "COFINS", Tipo::Lista, "stcofins", "nmstcofins"}}},
      {"Situação Tributária Débito/Crédito",
       {{"nusticms", "ICMS", Tipo::Lista, "sticms", "nmsticms"},
        {"nustipi", "IPI", Tipo::Lista, "stipi", "nmstipi"},
        {"nustpis", "PIS", Tipo::Lista, "stpis", "nmstpis"},
        {"nustcofins", "COFINS", Tipo::Lista, "stcofins", "nmstcofins"}}},
      {"Lei da Transparência", {{"boexibirtributos", "Exibir Valor Tributos", Tipo::Marca},
                                {"bocalcularibpt", "Calcular pelo IBPT", Tipo::Marca}}},
  };
  return g;
}

}  // namespace

Tfrmcfop::Tfrmcfop(QWidget* owner) : RecordFormWindow(owner, "frmcfop", "CFOP") {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("SELECT * FROM CFOP WHERE CDCFOP=:CDCFOP");
  qry_->setUpdateTable("cfop");
  const Cabecalho cab = criarCabecalho("CFOP", "pnlcabecalho");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmcfop", this, false), 1, 3, 1, 3);
  ui::TRegistro& reg = criarControlador("cfop", "CFOP", "o", *qry_);
  reg.setControleNome("nmcfop");
  // Opened with -1 before a CFOP is chosen, so that the columns are known when the editors are
  // created below; Abrir brings in the real record.
  qry_->setParam("cdcfop", std::int64_t{-1});
  qry_->open();
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // The heading shows the name, so it has to follow both typing in that field and a move to
  // another record.
  qry_->onChange("nmcfop", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };

  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  auto* corpo = new QWidget(area);
  auto* vl = new QVBoxLayout(corpo);
  db::Dataset& ds = *qry_;
  for (const Grupo& g : grupos()) {
    QWidget* dono = corpo;
    QGridLayout* gl = nullptr;
    // A titled group gets its own box as the parent of its editors; an untitled one puts a bare
    // grid into the page's layout, with the page itself as parent.
    if (*g.titulo) {
      Grade gr = grupo(g.titulo, "", corpo);
      dono = gr.dono;
      gl = gr.g;
    } else {
      gl = new QGridLayout;
      vl->addLayout(gl);
    }
    Grade linhas{gl, dono};
    for (const Linha& l : g.linhas) {
      // A column absent from this database gives no row, so code that looks an editor up by name
      // must expect none.
      if (!ds.hasField(l.campo)) continue;
      QWidget* w = nullptr;
      switch (l.tipo) {
        case Tipo::Marca: w = marca(ds, l.campo, "", dono); break;
        case Tipo::Texto: w = campo(ds, l.campo, dono, false); break;
        case Tipo::Memo: w = memo(ds, l.campo, dono); break;
        case Tipo::Lista:
          // Chosen by name from the table's list; the situation tables key by
          // their number ("nusticms"), which the shared lookup takes as well.
          w = lookup(ds, l.campo, l.tabela, dono, l.nome ? l.nome : std::string(), l.campo);
          break;
      }
      linhas.par(l.titulo, w, 2);
    }
    // Only a box is added here. For an untitled group dono is the page itself, whose layout
    // already received the grid.
    if (*g.titulo) vl->addWidget(dono);
  }
  // Takes up the spare height, keeping the rows together at the top.
  vl->addStretch(1);
  area->setWidget(corpo);
  raiz()->addWidget(area, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // The box in use is painted pale yellow, white again when left.
  coresDeFoco(this);
  concluir();
  // Hidden, the controller never enables them.
  tela().setEnabled("actnovo", false);
  tela().setVisible("actnovo", false);
  tela().setEnabled("actexcluir", false);
  tela().setVisible("actexcluir", false);
  // The first window opened stays the registered one; another opened meanwhile does not replace
  // it.
  if (!ativo()) ativo() = this;
}

Tfrmcfop::~Tfrmcfop() {
  // Only the registered window clears the pointer, so closing a second one leaves the first
  // reachable.
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference because the constructor and destructor assign through it.
Tfrmcfop*& Tfrmcfop::ativo() {
  static Tfrmcfop* f = nullptr;
  return f;
}

bool Tfrmcfop::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmcfop::aoMostrar() {
  // The production-book row only for companies that keep that book.
  if (QWidget* w = findChild<QWidget*>("bolivroproducao")) mostrarCampo(w, pessoa::opcaoSim("bolivroproducao"));
}

void Tfrmcfop::atualizarCabecalho() {
  if (!pnl_) return;
  // Covers the time before a record is loaded, when the heading is just "CFOP". Code 5102 named
  // "Venda" gives "CFOP 5102 - Venda".
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdcfop")) {
    pnl_->setText("CFOP");
    return;
  }
  pnl_->setText(QString::fromStdString("CFOP " + qry_->field("cdcfop").asString() + " - " + textoDoCampo(*qry_, "nmcfop")));
}

void Tfrmcfop::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  // The name edit takes the focus first, so that what is being typed is in the record.
  QWidget* nome = findChild<QWidget*>("nmcfop");
  // The focus must move before the record is read, because an editor may hand over its text only
  // on losing the focus.
  if (nome) nome->setFocus();
  if (ds.editing()) {
    // If the name edit could not take the focus, the editor still holding it is made to give it
    // up.
    if (QWidget* w = focusWidget(); w && w != nome) w->clearFocus();
    // A null code counts as 0 and so falls outside the DIFAL range.
    const std::int64_t cd = campoNulo(ds, "cdcfop") ? 0 : ds.field("cdcfop").asInt64();
    // With DIFAL ticked, 6102 passes while 5102 and 7101 are refused. The check runs only while
    // the record is being edited, and the exception names the field.
    if (textoDoCampo(ds, "bodifal") == "S" && (cd < 6000 || cd >= 7000))
      throw core::ValidationError("Não é permitido Difal neste CFOP.", "bodifal");
  }
  // When the save reports false, the lists are not reloaded and the restart message is not shown.
  if (!controlador().Salvar(true)) return;
  // The cached lists of the session answer with the values just saved.
  if (app::TSessao* s = app::TSessao::instance()) s->LerDados();
  // Then on to the control after the name, as Enter would.
  if (nome) {
    nome->setFocus();
    focusNextChild();
  }
  session().interaction().inform(
      "Para aplicar as alterações ao sistema é necessário fechá-lo e abrí-lo novamente.");
}

}  // namespace orvane::masterdata::view
