// The header of the service-order form: number, entry and exit, type,
// status, priority, freight and revision; the groups of the customer or
// supplier, the equipment and the people and terms; the discount and totals.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/view/ordserv.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/search/view/localizar_equipamento.h"
#include "ui/search/view/localizar_funcionario.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Controls side by side under one caption; the ones that grow take the room.
QWidget* juntosOrdserv(QWidget* pai, const char* nome, std::vector<QWidget*> ws) {
  // Holds the controls as one unit: its name lets the whole row be found, and hiding or disabling
  // it does the same to everything inside.
  auto* w = new QWidget(pai);
  w->setObjectName(nome);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* x : ws) {
    // The controls arrive as children of the form or of a group box; from here the container owns
    // them.
    x->setParent(w);
    // A stretch of 0 leaves a button at its natural width, so in the contact row the combo takes
    // the spare room and "Inserir" does not grow.
    l->addWidget(x, qobject_cast<QPushButton*>(x) ? 0 : 1);
  }
  return w;
}

}  // namespace

void TfrmOrdServ::criarCampos() {
  const Cabecalho cab = criarCabecalho("Ordem de Serviço");
  // The controls are bound to this dataset as they are built, so qry_ must exist before this runs.
  db::Query& q = *qry_;
  // A pair fills two grid columns, the caption at col and the control at col + 1. The calls
  // therefore pass 0, 2 or 4; an odd column would land on a neighbour's control.
  const auto par = [&](const char* rotulo, QWidget* w, int linha, int col) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, col);
    cab.grade->addWidget(w, linha, col + 1);
  };
  par("Tipo", lookup(q, "cdtpordserv", "tpordserv", this), 1, 2);
  par("Status", lookup(q, "cdstordserv", "stordserv", this), 1, 4);
  QWidget* etapa = campo(q, "nmetapa", this);
  // Disabled rather than hidden: the stage name still shows, but the control takes neither typing
  // nor focus.
  etapa->setEnabled(false);
  par("Etapa", etapa, 2, 0);
  par("Prioridade", lookup(q, "cdprioridade", "prioridade", this), 2, 2);
  QWidget* revisao = campo(q, "nurevisao", this);
  revisao->setEnabled(false);
  par("Nº Revisão", revisao, 2, 4);
  // The entry and exit are typed only where the type says so; their values show in any case.
  for (auto [rotulo, painel, data, hora, coluna] : {std::tuple{"Entrada", "pnlentrada", "dtentrada", "hrentrada", 0},
                                                    {"Saída", "pnlsaida", "dtsaida", "hrsaida", 2}}) {
    // For the entry this makes an empty label "lbldtentrada" inside "pnlentrada", with the caption
    // in column 0 of row 3 and the panel in column 1. The exit starts at column 2. The label has
    // no dataset binding, so its text must be set by object name, and the minimum width keeps its
    // place while it is empty.
    auto* valor = new QLabel(this);
    valor->setObjectName(QString("lbl") + data);
    valor->setMinimumWidth(120);
    par(rotulo, juntosOrdserv(this, painel, {valor, dataEdit(q, data, this), campo(q, hora, this)}), 3, coluna);
  }
  par("Tipo Frete", lookup(q, "cdtpfrete", "tpfrete", this), 3, 4);
  // The groups add themselves to raiz() inside this call, so it has to come before the totals box
  // is added there; swapping the two would put the totals ahead of the groups.
  criarGrupos();

  // The discount and the totals in one line.
  auto* tot = new QGroupBox("Totais", this);
  tot->setObjectName("grptotais");
  auto* lt = new QHBoxLayout(tot);
  // The caption keeps its natural width and the control gets stretch 1, so the amounts share the
  // rest of the line evenly.
  const auto total = [&](const char* c, const char* r, bool somenteLeitura) {
    QWidget* w = campo(q, c, tot);
    if (somenteLeitura) w->setEnabled(false);
    auto* l = new QLabel(QString::fromUtf8(r), tot);
    l->setBuddy(w);
    lt->addWidget(l);
    lt->addWidget(w, 1);
  };
  // The discount value, its percentage and the per-item mark take input; the amounts added by the
  // loop below are disabled and just show what the dataset holds.
  total("vldesconto", "Vl Desconto", false);
  total("prdesconto", "%", false);
  lt->addWidget(marca(q, "boitemdesconto", "Desconto por item", tot));
  for (auto [c, r] : {std::pair{"vlproduto", "Produtos"}, {"vlservico", "Serviços"},
                      {"vlservicoterceiro", "Serviços Terceiro"}, {"vltotal", "Total"}, {"qtitem", "Quantidade"}})
    total(c, r, true);
  raiz()->addWidget(tot);
}

void TfrmOrdServ::criarGrupos() {
  db::Query& q = *qry_;
  // The search of an employee of a role, only while the order is typed.
  const auto pessoa = [this, &q](const char* codigo, const char* nome, QWidget* pai) {
    // The search runs on later clicks, so its lambda carries its own copy of the column name
    // instead of the caller's pointer.
    const std::string c = codigo;
    QWidget* cd = codigoBusca(q, codigo, pai, [this, c] {
      if (!qry_->editing()) return;
      // A result of 0 means nobody was chosen and leaves the field as it was. The test above keeps
      // the search from opening at all on an order that is merely being looked at.
      if (const std::int64_t f = ui::view::LocalizarFuncionario(); f != 0) qry_->field(c).setInt64(f);
    });
    cd->setMaximumWidth(90);
    QWidget* nm = campo(q, nome, pai, false);
    nm->setEnabled(false);
    // The temporary name, such as "pnlcdfuncionariotecnico", lives until the call ends, and
    // setObjectName copies it, so no pointer to it survives.
    return juntosOrdserv(pai, ("pnl" + c).c_str(), {cd, nm});
  };

  // "Cliente" (or "Fornecedor"): the party of the order and its contact.
  Grade cli = grupo("Cliente", "grpcliente", this);
  // Builds a code control with its table search and a disabled name beside it. Customer and
  // supplier both get a row, in "pnlcdcliente" and "pnlcdfornecedor", so either can be handled
  // alone by its panel name.
  const auto parte = [&](const char* codigo, const char* nome, const char* tabela) {
    QWidget* cd = codigoBusca(q, codigo, cli.dono, buscaTabela(q, tabela));
    cd->setMaximumWidth(90);
    QWidget* nm = campo(q, nome, cli.dono, false);
    nm->setEnabled(false);
    return juntosOrdserv(cli.dono, (std::string("pnl") + codigo).c_str(), {cd, nm});
  };
  cli.par("Cliente", parte("cdcliente", "nmcliente", "cliente"), 2);
  cli.par("Fornecedor", parte("cdfornecedor", "nmfornecedor", "fornecedor"), 2);
  // The list comes from qrycontato_, not from the order: the picked cditcontcliente goes to the
  // order's field of that name, while nmitcontcliente is the text shown.
  auto* contato = new widgets::DbLookupCombo(q, "cditcontcliente", *qrycontato_, "cditcontcliente", "nmitcontcliente",
                                             cli.dono);
  contato->setObjectName("cditcontcliente");
  contato->setMinimumWidth(160);
  auto* inserir = new QPushButton("Inserir", cli.dono);
  inserir->setObjectName("btninserircontato");
  connect(inserir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { InserirContato(); }); });
  cli.par("Contato", juntosOrdserv(cli.dono, "pnlcontato", {contato, inserir}), 2);

  // "Equipamento": the equipment and its data as the order keeps them.
  Grade eq = grupo("Equipamento", "grpequipamento", this);
  QWidget* cdeq = codigoBusca(q, "cdequipamento", eq.dono, [this] {
    if (!qry_->editing()) return;
    // The order's customer is handed to the search; an order without one passes an empty text
    // instead of reading a null field.
    const std::string cliente = qry_->field("cdcliente").isNull() ? std::string() : qry_->field("cdcliente").asString();
    // Unlike the employee search, the chosen code is not written to the field here. It goes
    // through regras_, so whatever must follow a change of equipment belongs in
    // AplicarEquipamento.
    if (const std::int64_t e = ui::view::LocalizarEquipamento(cliente); e != 0)
      regras_->AplicarEquipamento(static_cast<std::int32_t>(e));
  });
  cdeq->setMaximumWidth(90);
  QWidget* nmeq = campo(q, "nmequipamento", eq.dono, false);
  nmeq->setEnabled(false);
  eq.par("Código", juntosOrdserv(eq.dono, "pnlcdequipamento", {cdeq, nmeq}), 2);
  // A list of the equipment's table with its quick insert, shown while the order is typed.
  const auto comNovo = [this, &q, &eq](const char* codigo, const char* tabela, const char* exibe) {
    QWidget* l = lookup(q, codigo, tabela, eq.dono);
    auto* b = new QPushButton("+", eq.dono);
    b->setObjectName(QString("btnnovo") + tabela);
    b->setMaximumWidth(28);
    // The click comes after this function has returned, so the handler takes copies and must not
    // capture eq or q, which are locals here.
    const std::string c = codigo, t = tabela, x = exibe;
    connect(b, &QPushButton::clicked, this, [this, c, t, x] {
      // This inner lambda borrows c, t and x by reference and so relies on acao running it before
      // returning.
      ui::view::acao(this, [&] {
        if (!qry_->editing()) return;
        // An empty x asks the database for the table's display name, with the key in capitals:
        // "marca" is looked up as "MARCA". The colour list passes "Cor" and skips the query.
        const std::string nome =
            x.empty() ? persistence::TGetSQL::getStr("select nmexibe from tabela where nmtabela=:t", {{"t", core::upperAscii(t)}})
                      : x;
        std::string novo;
        // The new record's code comes back as text in novo. Cancelled or blank leaves the order
        // untouched; "42" puts 42 in the field, which selects the new record in the list.
        if (ui::view::NovoRegistroTabela(t, nome, "", novo, false, false) && !core::trimBlanks(novo).empty())
          qry_->field(c).setInt64(core::parseInt64(novo));
      });
    });
    return juntosOrdserv(eq.dono, (std::string("pnl") + codigo).c_str(), {l, b});
  };
  eq.par("Tipo", comNovo("cdtpequipamento", "tpequipamento", ""));
  eq.par("Marca", comNovo("cdmarca", "marca", ""));
  eq.par("Modelo", comNovo("cdmodelo", "modelo", ""));
  eq.par("Cor", comNovo("cdcor", "cor", "Cor"));
  eq.par("Voltag", lookup(q, "cdtpvoltagem", "tpvoltagem", eq.dono));
  eq.par("Qtd", campo(q, "nuseqequipamento", eq.dono));
  eq.par("Local", campo(q, "dslocalizacao", eq.dono));
  // The serial and asset captions as the company names them.
  const auto nomeDaEmpresa = [](const char* coluna, const char* padrao) {
    // A column name cannot be a query parameter, so it is joined into the text; pass constants of
    // the code here, as both calls do, and not typed text.
    const std::string n = persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                                       {{"e", session().cdempresa()}});
    // A blank caption falls back to the default: "  " gives "Série", while " Chassi " gives
    // "Chassi".
    return core::trimBlanks(n).empty() ? std::string(padrao) : core::trimBlanks(n);
  };
  const std::string serie = nomeDaEmpresa("equipamentonuserienome", "Série");
  const std::string patrimonio = nomeDaEmpresa("equipamentonupatrimonionome", "Patrim.");
  eq.par(serie.c_str(), campo(q, "nuserie", eq.dono));
  eq.par(patrimonio.c_str(), campo(q, "nupatrimonio", eq.dono));
  eq.par("Km", campo(q, "nukm", eq.dono));
  eq.par("Ano", campo(q, "nuano", eq.dono));
  // Not bound to the dataset: its text has to be set by object name, and nothing in it is stored
  // with the order.
  auto* leiaute = new QPlainTextEdit(eq.dono);
  leiaute->setObjectName("memequipamento");
  leiaute->setReadOnly(true);
  leiaute->setMaximumHeight(44);
  eq.par("Descrição", leiaute, 2);

  // "Outras": the people of the order and its terms.
  Grade out = grupo("Outras", "grpoutras", this);
  out.par("Atendente", pessoa("cdfuncionarioatendente", "nmfuncionarioatendente", out.dono), 2);
  out.par("Técnico", pessoa("cdfuncionariotecnico", "nmfuncionariotecnico", out.dono), 2);
  out.par("Vendedor", pessoa("cdfuncionariovendedor", "nmfuncionariovendedor", out.dono), 2);
  out.par("Cond Pagto", lookup(q, "cdcondpagto", "condpagto", out.dono), 2);
  out.par("Tp Cobrança", lookup(q, "cdtpcobranca", "tpcobranca", out.dono));
  out.par("Tp Pagto", lookup(q, "cdtpag", "tpag", out.dono));

  auto* lado = new QHBoxLayout;
  // The stretches 3, 4 and 3 share the width: of 1000 pixels, about 300, 400 and 300, as far as
  // the minimum widths allow.
  lado->addWidget(cli.dono, 3);
  lado->addWidget(eq.dono, 4);
  lado->addWidget(out.dono, 3);
  raiz()->addLayout(lado);
}

}  // namespace orvane::services::view
