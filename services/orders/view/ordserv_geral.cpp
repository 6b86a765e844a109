// The service-order form's "Geral" page with its own pages (delivery,
// estimate, repair, return without repair, others, commercial terms and the
// commissions of each role), and the pages "KM/Horímetro" and "Datas".
// What is typed here is stored as typed: no commission is computed.
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/view/ordserv.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/campos_valor.h"
#include "ui/search/view/localizar_funcionario.h"

namespace orvane::services::view {

namespace db = platform::db;
using namespace ui::view::registro;

namespace {

// A page of caption and control pairs, two pairs a line, at the top.
struct PaginaGeral {
  // The page is what goes into a tab, while controls are created with g.dono, the box inside it,
  // as their parent.
  QWidget* pagina;
  Grade g;
};
// The box is named after the page, so "tbsentrega" holds "grptbsentrega". The returned Grade is a
// plain handle; the widgets belong to the page and live on after the handle is gone.
PaginaGeral paginaGeral(QWidget* pai, const char* nome) {
  auto* p = new QWidget(pai);
  p->setObjectName(nome);
  auto* l = new QVBoxLayout(p);
  Grade g = grupo("", (std::string("grp") + nome).c_str(), p);
  l->addWidget(g.dono);
  // Takes the spare height; without it the box would stretch down the page and its lines would
  // drift apart.
  l->addStretch(1);
  return {p, g};
}

// A value the form shows and does not take.
QWidget* somenteLeitura(QWidget* w) {
  // Returns the same widget, so a control can be built, disabled and placed in one expression.
  w->setEnabled(false);
  return w;
}

}  // namespace

QWidget* TfrmOrdServ::criarPaginaGeral() {
  db::Query& q = *qry_;
  // The inner pages appear in the order of the addTab calls below; the finished set is returned
  // for the caller to place as a single page.
  paginasGeral_ = new QTabWidget(this);
  paginasGeral_->setObjectName("pgcgeral");
  // An employee of a role with the name beside it; searched while the order is typed.
  const auto funcionario = [this, &q](QWidget* pai, const char* codigo, const char* nome) {
    // Copied because the search handler outlives this call and needs the column name at each
    // click.
    const std::string c = codigo;
    QWidget* cd = codigoBusca(q, codigo, pai, [this, c] {
      if (!qry_->editing()) return;
      // With 0, nothing chosen, the employee already on the order stays. With a code, just the
      // code field is written here; the name control is display alone.
      if (const std::int64_t f = ui::view::LocalizarFuncionario(); f != 0) qry_->field(c).setInt64(f);
    });
    cd->setMaximumWidth(90);
    QWidget* nm = somenteLeitura(campo(q, nome, pai, false));
    auto* w = new QWidget(pai);
    w->setObjectName(QString::fromStdString("pnl" + c));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Both controls were created in the group box and move into the panel, so the grid handles
    // code and name as one control. The code stops at 90 pixels and the name takes the rest.
    cd->setParent(w);
    nm->setParent(w);
    l->addWidget(cd);
    l->addWidget(nm, 1);
    return w;
  };
  // A commission's rate and value, in a group of their own.
  const auto comissao = [&q](QWidget* pai, const char* titulo, const char* pr, const char* vl) {
    // The box takes its name from the rate's column, for example "grpprcomissaoservicoorcado",
    // which keeps the service and product boxes of a page apart. The box itself is returned, and
    // the caller places it under an empty caption.
    Grade g = grupo(titulo, (std::string("grp") + pr).c_str(), pai);
    g.par("%", campo(q, pr, g.dono));
    g.par("Valor", campo(q, vl, g.dono));
    return g.dono;
  };

  PaginaGeral entrega = paginaGeral(paginasGeral_, "tbsentrega");
  entrega.g.par("Funcionário", funcionario(entrega.g.dono, "cdfuncionarioentregue", "nmfuncionarioentregue"), 2);
  entrega.g.par("Para", campo(q, "nmentreguepara", entrega.g.dono));
  entrega.g.par("Documento", campo(q, "nuentreguedocumento", entrega.g.dono));
  entrega.g.par("Data", dataEdit(q, "dtentregue", entrega.g.dono));
  entrega.g.par("Hora", campo(q, "hrentregue", entrega.g.dono));
  paginasGeral_->addTab(entrega.pagina, "Entrega");

  PaginaGeral orcamento = paginaGeral(paginasGeral_, "tbsorcamento");
  Grade& o = orcamento.g;
  o.par("Orçado por", funcionario(o.dono, "cdfuncionarioorcado", "nmfuncionarioorcado"), 2);
  o.par("Data", dataEdit(q, "dtorcado", o.dono));
  // Start, end and "Hora" are three separate stored fields. Nothing on this page or the repair
  // page fills one from the others, in contrast to the return page below.
  o.par("Início", campo(q, "hrorcado", o.dono));
  o.par("Fim", campo(q, "hrorcadof", o.dono));
  o.par("Hora", campo(q, "hrorcadohora", o.dono));
  o.par("Local", campo(q, "dslocalizacaoorcado", o.dono));
  o.par("Aprovado por", campo(q, "nmorcamentoaprovadopor", o.dono));
  o.par("", comissao(o.dono, "Comissão Serviço", "prcomissaoservicoorcado", "vlcomissaoservicoorcado"));
  o.par("", comissao(o.dono, "Comissão Produto", "prcomissaoprodutoorcado", "vlcomissaoprodutoorcado"));
  paginasGeral_->addTab(orcamento.pagina, QString::fromUtf8("Orçamento"));

  PaginaGeral conserto = paginaGeral(paginasGeral_, "tbsconserto");
  Grade& c = conserto.g;
  c.par("Consert. por", funcionario(c.dono, "cdfuncionarioconserto", "nmfuncionarioconserto"), 2);
  c.par("Data", dataEdit(q, "dtconserto", c.dono));
  c.par("Início", campo(q, "hrconserto", c.dono));
  c.par("Fim", campo(q, "hrconsertof", c.dono));
  c.par("Hora", campo(q, "hrconsertohora", c.dono));
  c.par("Local", campo(q, "dslocalizacaoconserto", c.dono), 2);
  c.par("", comissao(c.dono, "Comissão Serviço", "prcomissaoservicoconserto", "vlcomissaoservicoconserto"));
  c.par("", comissao(c.dono, "Comissão Produto", "prcomissaoprodutoconserto", "vlcomissaoprodutoconserto"));
  paginasGeral_->addTab(conserto.pagina, "Conserto");

  // The return without repair; its duration follows when the end time is left.
  auto* devolucao = new QWidget(paginasGeral_);
  devolucao->setObjectName("tbsdevolucao");
  auto* ld = new QVBoxLayout(devolucao);
  Grade d = grupo("", "grptbsdevolucao", devolucao);
  d.par("Devolvido por", funcionario(d.dono, "cdfuncionariodevolvidoconserto", "nmfuncionariodevolvidoconserto"), 2);
  d.par("Data", dataEdit(q, "dtdevolucaosemconserto", d.dono));
  d.par("Hora", campo(q, "hrdevolucaosemconserto", d.dono));
  QWidget* fim = campo(q, "hrdevolucaosemconsertof", d.dono);
  aoEvento(fim, [this](QEvent* e) {
    // FocusOut also comes when the window loses focus or a popup opens, not just when the user
    // moves on. DuracaoDevolucao can therefore run several times over the same times and must bear
    // repeating.
    if (e->type() == QEvent::FocusOut) ui::view::acao(this, [this] { regras_->DuracaoDevolucao(); });
    // False lets the event go on to the control, which needs it for its own handling; true would
    // swallow it.
    return false;
  });
  d.par("Fim", fim);
  d.par("Hora", campo(q, "hrdevolucaosemconsertohora", d.dono));
  d.par("Localização", campo(q, "dslocalizacaodevolvidoconserto", d.dono), 2);
  ld->addWidget(d.dono);
  ld->addWidget(memo(q, "dsdevolucaosemconserto", devolucao), 1);
  paginasGeral_->addTab(devolucao, QString::fromUtf8("Devolução"));

  PaginaGeral outras = paginaGeral(paginasGeral_, "tbsoutras");
  Grade& x = outras.g;
  x.par("Controle Interno", campo(q, "nucontroleinterno", x.dono));
  x.par("Nº Bateria", campo(q, "nubateria", x.dono));
  x.par("Local Serviço", lookup(q, "cdlocalservico", "localservico", x.dono), 2);
  Grade total = grupo("Comissão", "grpcomissaooutras", x.dono);
  // These three columns are shown again on the "Comissão" page, disabled there and open to typing
  // here. Both controls work on the same fields of the order.
  for (auto [cc, t] : {std::pair{"vlcomissaoproduto", "Produto"}, {"vlcomissaoservico", "Serviço"}, {"vlcomissao", "Total"}})
    total.par(t, campo(q, cc, total.dono));
  x.par("", total.dono, 2);
  paginasGeral_->addTab(outras.pagina, "Outras");

  PaginaGeral comercial = paginaGeral(paginasGeral_, "tbscomercial");
  Grade& m = comercial.g;
  m.par("Nº Dias Validade", campo(q, "nudiasvalidadeorcamento", m.dono));
  m.par("Garantia", lookup(q, "cdgarantia", "garantia", m.dono));
  m.par("Nº Dias Prev Entrega", campo(q, "nudiaspreventrega", m.dono));
  m.par("Data Garantia", dataEdit(q, "dtgarantia", m.dono));
  paginasGeral_->addTab(comercial.pagina, "Comercial");

  // "Comissão": one line per role, its rates typed and its values shown.
  auto* pc = new QWidget(paginasGeral_);
  pc->setObjectName("tbscomissao");
  auto* lc = new QVBoxLayout(pc);
  auto* g = new QGridLayout;
  lc->addLayout(g);
  const char* titulos[] = {"% Total", "% Produto", "% Serviço", "Valor Total", "Valor Produto", "Valor Serviço"};
  // Titles start at column 1 because column 0 holds the role names: "% Total" is in column 1 and
  // "Valor Serviço" in column 6. The limit 6 must match the length of titulos.
  for (int i = 0; i < 6; ++i) g->addWidget(new QLabel(QString::fromUtf8(titulos[i]), pc), 0, i + 1);
  struct Papel {
    const char* titulo;
    // Goes into the column names and need not match the title: "Orçamentista" reads the columns
    // with "orcado".
    const char* sufixo;
  };
  // Row 0 is taken by the titles.
  int linha = 1;
  for (const Papel& p : {Papel{"Atendente", "atendente"}, {"Técnico", "tecnico"}, {"Vendedor", "vendedor"},
                         {"Orçamentista", "orcado"}}) {
    const std::string s = p.sufixo;
    auto* rotulo = new QLabel(QString::fromUtf8(p.titulo), pc);
    g->addWidget(rotulo, linha, 0);
    int col = 1;
    // The empty part stands for the role's total. For "tecnico", on row 2, the columns are
    // prcomissaotecnico, prcomissaotecnicoproduto and prcomissaotecnicoservico, in grid columns 1
    // to 3.
    for (const std::string parte : {"", "produto", "servico"}) {
      // The role comes before the part here, so prcomissaoorcadoservico is a different column from
      // the prcomissaoservicoorcado of the estimate page; do not merge the two spellings.
      QWidget* w = valor(q, ("prcomissao" + s + parte).c_str(), pc);
      w->setMaximumWidth(110);
      if (parte.empty()) rotulo->setBuddy(w);
      g->addWidget(w, linha, col++);
    }
    for (const std::string parte : {"", "produto", "servico"}) {
      // col runs on from the rates, so the values land in columns 4 to 6, in the same order of
      // total, product and service.
      QWidget* w = somenteLeitura(valor(q, ("vlcomissao" + s + parte).c_str(), pc));
      w->setMaximumWidth(130);
      g->addWidget(w, linha, col++);
    }
    ++linha;
  }
  // Column 7 is empty and takes the spare width, which keeps the table packed to the left.
  g->setColumnStretch(7, 1);
  // The bases and the totals the commissions were taken on.
  Grade bases = grupo("", "grpbasescomissao", pc);
  for (auto [cc, t] : {std::pair{"vlprodutocomissao", "Base Produto"}, {"vlservicocomissao", "Base Serviço"},
                       {"vlcomissaoproduto", "Comissão Produto"}, {"vlcomissaoservico", "Comissão Serviço"},
                       {"vlcomissao", "Comissão Total"}}) {
    QWidget* w = somenteLeitura(campo(q, cc, bases.dono));
    // The "lbl" name sets these apart from the controls of the same columns on the "Outras" page
    // when one is sought by object name.
    w->setObjectName(QString("lbl") + cc);
    bases.par(t, w);
  }
  lc->addWidget(bases.dono);
  lc->addStretch(1);
  paginasGeral_->addTab(pc, QString::fromUtf8("Comissão"));
  return paginasGeral_;
}

// Builds the page without adding it to a tab; criarPaginas does that. The readings of the revision
// are for display, the final ones are typed.
QWidget* TfrmOrdServ::criarPaginaKm() {
  db::Query& q = *qry_;
  PaginaGeral km = paginaGeral(this, "tbskmhorimetro");
  km.g.par("KM Revisão", somenteLeitura(campo(q, "nukmrevisao", km.g.dono)));
  km.g.par("Horímetro Revisão", somenteLeitura(campo(q, "nuhorimetrorevisao", km.g.dono)));
  km.g.par("KM Final", campo(q, "nukmfinal", km.g.dono));
  km.g.par("Horímetro Final", campo(q, "nuhorimetrofinal", km.g.dono));
  return km.pagina;
}

QWidget* TfrmOrdServ::criarPaginaDatas() {
  db::Query& q = *qry_;
  PaginaGeral datas = paginaGeral(this, "tbsdatas");
  Grade& g = datas.g;
  // With two pairs a line, each date shares its line with its own "Hora". Those captions are all
  // alike, so adding a single pair in between would set the hours beside the wrong dates.
  g.par("Previsão de Entrega", dataEdit(q, "dtpreventrega", g.dono));
  g.par("Hora", campo(q, "hrpreventrega", g.dono));
  g.par("Aprovação", dataEdit(q, "dtaprovacao", g.dono));
  g.par("Hora", campo(q, "hraprovacao", g.dono));
  g.par("Dt Prev Orçamento", dataEdit(q, "dtprevorcamento", g.dono));
  g.par("Hora", campo(q, "hrprevorcamento", g.dono));
  Grade envio = grupo("Envio", "grpenvio", g.dono);
  envio.par("Data", dataEdit(q, "dtenvio", envio.dono));
  envio.par("Hora", campo(q, "hrenvio", envio.dono));
  // The span of 2 gives the shipping box a full line, under the three lines of date and hour.
  g.par("", envio.dono, 2);
  return datas.pagina;
}

}  // namespace orvane::services::view
