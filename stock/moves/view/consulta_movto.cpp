/*
 * Builds a two-level tree, the reports under one root and a function under another, and runs
 * whichever leaf is chosen. Choosing a leaf rearranges the date pair and the filter tabs and sets
 * whether the generate action is enabled. Generating looks the leaf up again by its text, reads
 * the filter from the screen and hands both to the controller, which gives back a print condition
 * or a request for an installed handler. The table of tabs ties the steps together: the
 * constructor creates the tabs from it and the selection handler walks it to decide which ones
 * show.
 */
#include "stock/moves/view/consulta_movto.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>

#include <algorithm>

#include "session/classe/controllermain.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"
#include "stock/moves/model/movto.h"

namespace orvane::stock::view {

namespace {

using C = TControllerConsultaMovto;
const char* const kTituloMovto = "Consulta Movimentação de Estoque";

// The tabs in page order: filter name, caption, table searched.
const char* const kAbasMovto[][3] = {
    {"produto", "&Produto", "produto"}, {"grupo", "&Grupo", "grupo"},     {"cntcusto", "&Centro Custo", "cntcusto"},
    {"tpmovto", "&Tipo", "tpmovto"},    {"plconta", "Plano Conta", "plconta"},
};

QDate hojeMovto() {
  // The day comes from DtBanco rather than from Qt's local clock, and the time part is dropped.
  const core::CivilDateTime c = app::TXDataHora::DtBanco().civil();
  return QDate(c.year, c.month, c.day);
}

}  // namespace

TfrmConsultaMovto::TfrmConsultaMovto(QWidget* owner) : TelaRelatorio(owner, C::kForm, kTituloMovto) {
  adicionarPar("data", "Inicial", "edtdti", "edtdtf");
  rotuloAte("data")->setText(QStringLiteral("Final"));
  // adicionarAba takes the caption before the filter name, while the table holds the name first,
  // hence the swapped indexes.
  for (const auto& a : kAbasMovto) adicionarAba(a[1], a[0], a[2]);
  No relatorio{"Relatório", {}};
  for (const NoConsultaMovto& n : C::Relatorios()) relatorio.filhos.push_back({n.texto, {}});
  No funcao{"Função", {{C::Funcao(), {}}}};
  carregarArvore({relatorio, funcao});
  data("edtdti")->setDate(hojeMovto());
  data("edtdtf")->setDate(hojeMovto());
  // No tab shows until a leaf is chosen.
  mostrarAbas({});
  resize(900, 600);
}

TfrmConsultaMovto::~TfrmConsultaMovto() = default;

// The names passed to codigos must match the first column of kAbasMovto, since the tabs were
// created under those names.
FiltroMovto TfrmConsultaMovto::filtro() const {
  FiltroMovto f;
  f.produto = codigos("produto");
  f.grupo = codigos("grupo");
  f.cntcusto = codigos("cntcusto");
  f.tpmovto = codigos("tpmovto");
  f.plconta = codigos("plconta");
  f.dti = lerData("edtdti");
  f.dtf = lerData("edtdtf");
  f.cdempresa = persistence::session().cdempresa();
  return f;
}

void TfrmConsultaMovto::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = kTituloMovto;
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  actGerar()->setEnabled(false);
  // A root gives a path of one step: the caption above is updated and the generate action stays
  // disabled. A leaf gives two, root and text.
  if (caminho.size() != 2) return;
  const NoConsultaMovto* no = C::No(caminho.back());
  if (!no) return;
  if (no->execucao == ExecucaoMovto::AjustarPlanoContas) {
    mostrarPares({});
    mostrarAbas({});
  } else {
    mostrarPares({"data"});
    // The node's tabs, and those it leaves as they were.
    std::vector<std::string> abas;
    // Read before mostrarAbas replaces the set, because a kept tab depends on what the previous
    // node showed.
    const std::vector<std::string> antes = abasVisiveis();
    for (const auto& a : kAbasMovto) {
      const std::string f = a[0];
      const bool doNo = std::find(no->abas.begin(), no->abas.end(), f) != no->abas.end();
      // Example: a node with "produto" as its own tab and "grupo" among the kept ones shows both
      // if "grupo" was visible before, and "produto" alone if it was not.
      const bool mantida = std::find(no->mantidas.begin(), no->mantidas.end(), f) != no->mantidas.end() &&
                           std::find(antes.begin(), antes.end(), f) != antes.end();
      if (doNo || mantida) abas.push_back(f);
    }
    mostrarAbas(abas);
  }
  actGerar()->setEnabled(C::Disponivel(*no));
}

void TfrmConsultaMovto::aoGerar(const std::vector<std::string>& caminho) {
  if (caminho.size() != 2) return;
  const NoConsultaMovto* no = C::Gerar(caminho.back());
  if (!no) return;
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no->texto);
  const FiltroMovto f = filtro();
  switch (no->execucao) {
    case ExecucaoMovto::AjustarPlanoContas:
      TModelMovto::AjustarPlContaRim();
      return;
    case ExecucaoMovto::Relatorio:
      // Number and condition are stored before printing, so the accessors already describe this
      // report while the print form runs.
      ultimoReport_ = no->cdreport;
      ultimoWhere_ = C::Where(f, no->comGrupos);
      reports::TfrmPrint::print(ultimoReport_, ultimoWhere_);
      return;
    case ExecucaoMovto::ResumoDiario:
    case ExecucaoMovto::ResumoMensal:
      // Both summaries share one handler; with none installed the choice does nothing.
      if (C::resumo()) C::resumo()(C::Pedido(*no, f));
      return;
    case ExecucaoMovto::ReferenciaCruzada:
      if (C::referenciaCruzada()) C::referenciaCruzada()(C::Pedido(*no, f));
      return;
  }
}

}  // namespace orvane::stock::view
