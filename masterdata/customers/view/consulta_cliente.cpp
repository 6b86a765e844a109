/*
 * Drives a report screen in which the leaf chosen in a tree decides the filters on view, and
 * generating turns those filters into a print request or runs a maintenance function. The
 * constructor builds the date pairs and tabs once. From then on aoEscolher only shows or hides
 * them, following the filter names the controller answers for the leaf, and aoGerar collects their
 * values through filtro(). Those names are plain strings matched by equality, so a tab or pair
 * renamed on one side only would silently stop appearing.
 */
#include "masterdata/customers/view/consulta_cliente.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "session/classe/controllermain.h"
#include "session/rotina/datahora.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::masterdata::view {

namespace {

using C = TControllerRelatorioCliente;

const char* const kTitulo = "Consulta Cliente";

// The tabs in page order: filter name, caption, table searched ("" for free text).
const char* const kAbas[][3] = {
    {"cliente", "&Cliente", "cliente"},
    {"representante", "&Representante", "representante"},
    {"uf", "&Unidade Federativa", "uf"},
    {"stcliente", "Status", "stcliente"},
    {"tpcliente", "Tipo", "tpcliente"},
    {"rmatividade", "Ramo Atividade", "rmatividade"},
    {"bairro", "Bairro", ""},
    {"municipio", "Município", "municipio"},
};

QDate qdata(core::Date d) {
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}

// Works on a QString rather than on the bytes, so an accented letter counts as one character:
// "função" gives "Função". Letters after the first of a word keep their case.
std::string maiuscula(std::string texto) {
  // "relatório" -> "Relatório": the first letter of each word upper-cased.
  QString q = QString::fromStdString(texto);
  bool inicio = true;
  for (int i = 0; i < q.size(); ++i) {
    if (q[i].isSpace()) {
      inicio = true;
    } else if (inicio) {
      q[i] = q[i].toUpper();
      inicio = false;
    }
  }
  return q.toStdString();
}

}  // namespace

TfrmConsultaCliente::TfrmConsultaCliente(QWidget* owner) : TelaRelatorio(owner, C::kForm, kTitulo) {
  adicionarPar("data", "Inicial", "edtdti", "edtdtf");
  rotuloAte("data")->setText(QStringLiteral("Final"));
  adicionarPar("dtcadastro", "Cadastro", "edtdtcadastroi", "edtdtcadastrof");
  adicionarPar("dtnascimento", "Nascimento", "edtdtnascimentoi", "edtdtnascimentof");
  adicionarPar("dtemissao", "Última Venda", "edtdtemissaoi", "edtdtemissaof");
  // The table holds name, caption, search table, while adicionarAba takes the caption first, hence
  // the swapped indexes.
  for (const auto& a : kAbas) adicionarAba(a[1], a[0], a[2]);
  // Districts are typed: no code and no search.
  aba("bairro")->edtcd()->setVisible(false);
  aba("bairro")->btnadicionar()->setVisible(false);

  // Only the branch captions are re-cased. The leaves keep the controller's exact strings, because
  // the chosen leaf is later handed back to Filtros, ExecutarFuncao and Pedido as the key.
  No relatorio{maiuscula("relatório"), {}};
  for (const std::string& r : C::Relatorios()) relatorio.filhos.push_back({r, {}});
  No funcao{maiuscula("função"), {}};
  for (const std::string& f : C::Funcoes()) funcao.filhos.push_back({f, {}});
  carregarArvore({relatorio, funcao});

  // Both ends of the main period start on the same day, so the first range covers one day; the
  // other three pairs get no date here.
  const QDate hoje = qdata(app::TXDataHora::DtBanco());
  data("edtdti")->setDate(hoje);
  data("edtdtf")->setDate(hoje);
  resize(900, 600);
}

TfrmConsultaCliente::~TfrmConsultaCliente() = default;

void TfrmConsultaCliente::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = kTitulo;
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  // A path of two entries is branch plus leaf. A branch alone has one, so it gets no filters and
  // cannot be generated.
  const bool no = caminho.size() == 2;
  actGerar()->setEnabled(no);
  std::vector<std::string> filtros = no ? C::Filtros(caminho.back()) : std::vector<std::string>{};
  std::vector<std::string> pares, abas;
  // "datainicial" borrows the "data" pair but needs just its first field; the flag remembers to
  // hide the other one.
  bool soInicial = false;
  for (const std::string& f : filtros) {
    if (f == "datainicial") {
      pares.push_back("data");
      soInicial = true;
    } else if (f == "data" || f == "dtcadastro" || f == "dtnascimento" || f == "dtemissao") {
      pares.push_back(f);
    }
  }
  // The tabs in page order; the representatives only where the company has them.
  const bool representante = pessoa::opcaoSim("borepresentante");
  // Walks kAbas instead of filtros so that the tabs keep page order whatever order the controller
  // lists them in.
  for (const auto& a : kAbas)
    if (std::find(filtros.begin(), filtros.end(), a[0]) != filtros.end() &&
        (representante || std::string(a[0]) != "representante"))
      abas.push_back(a[0]);
  mostrarPares(pares);
  // Comes after mostrarPares, so that hiding the end date and its label is the last change made to
  // the pair.
  if (soInicial) {
    mostrarCampo(data("edtdtf"), false);
    rotuloAte("data")->setVisible(false);
  }
  mostrarAbas(abas);
}

TControllerRelatorioCliente::Filtro TfrmConsultaCliente::filtro() const {
  C::Filtro f;
  f.dti = lerData("edtdti");
  f.dtf = lerData("edtdtf");
  f.dtcadastroi = lerData("edtdtcadastroi");
  f.dtcadastrof = lerData("edtdtcadastrof");
  f.dtnascimentoi = lerData("edtdtnascimentoi");
  f.dtnascimentof = lerData("edtdtnascimentof");
  f.dtemissaoi = lerData("edtdtemissaoi");
  f.dtemissaof = lerData("edtdtemissaof");
  f.cliente = codigos("cliente");
  f.representante = codigos("representante");
  f.uf = codigos("uf");
  f.stcliente = codigos("stcliente");
  f.tpcliente = codigos("tpcliente");
  f.rmatividade = codigos("rmatividade");
  f.bairro = codigos("bairro");
  f.municipio = codigos("municipio");
  return f;
}

// The leaf is offered to ExecutarFuncao first, and a true answer ends the run without printing.
// Otherwise it is taken as a report, so ultimo_ still holds the previous request after a function
// has run.
void TfrmConsultaCliente::aoGerar(const std::vector<std::string>& caminho) {
  if (caminho.size() != 2) return;
  const std::string& no = caminho.back();
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
  const std::int64_t empresa = persistence::session().cdempresa();
  if (C::ExecutarFuncao(no, empresa)) return;
  ultimo_ = C::Pedido(no, filtro(), empresa);
  reports::TfrmPrint::print(ultimo_);
}

}  // namespace orvane::masterdata::view
