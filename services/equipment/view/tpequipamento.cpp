/*
 * Edits an equipment type: name and count in the header, and a vertical grid with one row per
 * setting. The grid's rows come from a fixed table that linhas() filters by two company flags, and
 * the same filtered list feeds both the columns and the grid. The options open the tables attached
 * to the type, copy it or remove it from the products' processes; those that act on the open
 * record go through codigoAtual(), which gives 0 unless a saved row is on screen. Two of the rows
 * take their value from a search, reached by button, double click or F11, all ending in buscar().
 */
#include "services/equipment/view/tpequipamento.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>
#include <string>
#include <vector>

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "services/rental/controller/tplocacao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/linhas_config.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// One entry per grid row, in display order: field, caption, kind, level and, for a list, the table
// it reads. Entries without a field are group headings. Order matters, because rows of level 1
// refer to the one above them: three captioned "Obrigatório" can be told apart on screen just by
// following Marca, Modelo and Nº Série. The list is built once and shared by the windows.
const std::vector<Linha>& todasLinhas() {
  static const std::vector<Linha> l = {
      {nullptr, "Aba", Tipo::Grupo, 0, nullptr},
      {"boautorizada", "Autorizada", Tipo::Marca, 0, nullptr},
      {"boautorizadafornecedor", "Fornecedor", Tipo::Marca, 1, nullptr},
      {"boautorizadanf", "Nota Fiscal", Tipo::Marca, 1, nullptr},
      {"boautorizadavlcompra", "Valor de Compra", Tipo::Marca, 1, nullptr},
      {"boautorizadadtcompra", "Data de Compra", Tipo::Marca, 1, nullptr},
      {"boautorizadacertificadogarantia", "Certificado de Garantia", Tipo::Marca, 1, nullptr},
      {"boautorizadarevendedor", "Revendedor", Tipo::Marca, 1, nullptr},
      {"boautorizadadtfabricacao", "Data de Fabricação", Tipo::Marca, 1, nullptr},
      {"boautorizadacdfabricacao", "Código de Fabricação", Tipo::Marca, 1, nullptr},
      {"bokmhorimetro", "Km/Horímetro", Tipo::Marca, 0, nullptr},
      {"boapontamento", "Apontamento de Produção", Tipo::Marca, 0, nullptr},
      {"boapontamentocilindro", "Apontamento Cilindro", Tipo::Marca, 1, nullptr},
      {"bobaixaestoque", "Baixa de Estoque Matéria-Prima", Tipo::Marca, 1, nullptr},
      {"boreferenciaformulacao", "Exibir a quantidade da formulação como referência", Tipo::Marca, 1, nullptr},
      {"bofaixa", "Exibir e consistir faixa de quantidade", Tipo::Marca, 1, nullptr},
      {"bobaixaestoqueautomatico", "Baixa de estoque Automático (trazer a quantidade da ordem de produção)",
       Tipo::Marca, 1, nullptr},
      {"cdcomputador", "Computador para apontamento", Tipo::Lista, 1, "computador"},
      {"boquociente", "Considerar o quociente de produção de acordo com a formulação", Tipo::Marca, 1, nullptr},
      {nullptr, "Dados", Tipo::Grupo, 0, nullptr},
      {"bopesagem", "Código Pesagem", Tipo::Marca, 0, nullptr},
      {"bocomprimento", "Comprimento", Tipo::Marca, 0, nullptr},
      {"boqtproducao", "Entrada de Estoque da Ordem de Produção", Tipo::Marca, 0, nullptr},
      {"boqtproducaopreenchida", "Quantidade ser a mesma que está na ordem de produção", Tipo::Marca, 1, nullptr},
      {"bopsmistura", "Peso de mistura", Tipo::Marca, 0, nullptr},
      {"boqtmistura", "Quantidade de mistura", Tipo::Marca, 0, nullptr},
      {"boqtpeca", "Quantidade de Peças", Tipo::Marca, 0, nullptr},
      {"boqtrefugo", "Quantidade de Refugo", Tipo::Marca, 0, nullptr},
      {"boreaproveitar", "Reaproveitar Matéria-Prima", Tipo::Marca, 0, nullptr},
      {"botemperatura", "Temperatura", Tipo::Marca, 0, nullptr},
      {"bovibracao", "Vibração", Tipo::Marca, 0, nullptr},
      {"boapontamentoestanqueidade", "Estanqueidade", Tipo::Marca, 0, nullptr},
      {"boapontamentotempo", "Realizar Apontamento de tempo?", Tipo::Marca, 0, nullptr},
      {"boapontamentoturma", "Apontamento para mais de um funcionário", Tipo::Marca, 0, nullptr},
      {"bomanualdataunica", "Exibir uma única data para preenchimento manual", Tipo::Marca, 0, nullptr},
      {"cdfuncionario", "Funcionário Fixo", Tipo::Lista, 0, "funcionario"},
      {"boequipamentoanterior", "Receber o equipamento da etapa anterior", Tipo::Marca, 0, nullptr},
      {"boapontamentorosca", "Rosca", Tipo::Marca, 0, nullptr},
      {"cdstordproducao", "Quando finalizar esta etapa mudar o status da ordem de produção para", Tipo::Lista, 0,
       "stordproducao"},
      {"boapontamentotpestado", "Tipo de Estado", Tipo::Marca, 0, nullptr},
      {nullptr, "Cadastro", Tipo::Grupo, 0, nullptr},
      {"bocntcusto", "Centro de Custo", Tipo::Marca, 0, nullptr},
      {"bocor", "Cor", Tipo::Marca, 0, nullptr},
      {"botpvoltagem", "Tipo de Voltagem", Tipo::Marca, 0, nullptr},
      {"bomarca", "Marca", Tipo::Marca, 0, nullptr},
      {"bomarcaobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bomodelo", "Modelo", Tipo::Marca, 0, nullptr},
      {"bomodeloobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bonuplaca", "Nº da Placa", Tipo::Marca, 0, nullptr},
      {"bonuano", "Nº do Ano", Tipo::Marca, 0, nullptr},
      {"bonuinventario", "Nº Inventário", Tipo::Marca, 0, nullptr},
      {"bonupatrimonio", "Nº Patrimônio", Tipo::Marca, 0, nullptr},
      {"bonupatrimonioo", "Número Patrimônio Obrigatório", Tipo::Marca, 1, nullptr},
      {"bonuportariainmetro", "Nº Portaria Inmetro", Tipo::Marca, 0, nullptr},
      {"bonuserie", "Nº Série", Tipo::Marca, 0, nullptr},
      {"bonuserieo", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bonuserieduplicado", "Número Série Duplicado", Tipo::Marca, 1, nullptr},
      {"botpequipamento2", "Tipo Equipamento 2", Tipo::Marca, 0, nullptr},
      {nullptr, "Valores", Tipo::Grupo, 0, nullptr},
      {"vldiagnostico", "Diagnóstico", Tipo::Taxa, 0, nullptr},
      {"vloperacao", "Operação", Tipo::Taxa, 0, nullptr},
      {"vlpreparacao", "Preparação", Tipo::Taxa, 0, nullptr},
      {"bovlhora", "Valor Hora", Tipo::Marca, 0, nullptr},
      {nullptr, "Locação", Tipo::Grupo, 0, nullptr},
      {"vllocacao", "Valor Locação Diária", Tipo::Taxa, 0, nullptr},
      {"bovlequipamento", "Valor Equipamento", Tipo::Marca, 0, nullptr},
      {"boqtitem", "Quantidade de itens para locação", Tipo::Marca, 0, nullptr},
      {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
      {"bojustificativastatus", "Justificativa de mudança de Status", Tipo::Marca, 0, nullptr},
      {"bodsobservacao", "Observação", Tipo::Marca, 0, nullptr},
      {nullptr, "Proprietário", Tipo::Grupo, 0, nullptr},
      {"bopertenceempresa", "Pertence Empresa", Tipo::Marca, 0, nullptr},
      {"bocliente", "Cliente", Tipo::Marca, 0, nullptr},
      {"cdlistaservico", "Lista de Serviço", Tipo::Inteiro, 0, nullptr},
      {"cdnbs", "NBS", Tipo::Inteiro, 0, nullptr},
  };
  return l;
}

// The rows the company's modules ask for: production appointments only with
// production orders, the cost centre only with cost centres.
std::vector<Linha> linhas(bool ordproducao, bool cntcusto) {
  std::vector<Linha> r;
  for (const Linha& l : todasLinhas()) {
    // Headings have a null campo, and strcmp on null is undefined, so the pointer is tested first.
    // The match is on the full name: without production orders boapontamento and
    // boapontamentocilindro go, while boapontamentotempo and the other rows stay.
    if (l.campo && !ordproducao &&
        (std::strcmp(l.campo, "boapontamento") == 0 || std::strcmp(l.campo, "boapontamentocilindro") == 0))
      continue;
    // With both flags off, three rows are left out in all: the two above and this one.
    if (l.campo && !cntcusto && std::strcmp(l.campo, "bocntcusto") == 0) continue;
    r.push_back(l);
  }
  return r;
}

}  // namespace

// Gives access to the one registered window, by reference so that it can be set and cleared; null
// when there is none.
Tfrmtpequipamento*& Tfrmtpequipamento::ativo() {
  static Tfrmtpequipamento* f = nullptr;
  return f;
}

// The base class receives the table, the title, the query and the name column, and the rest of the
// constructor adds what is particular to this type: options, header fields, grid rows and
// searches.
Tfrmtpequipamento::Tfrmtpequipamento(QWidget* owner)
    : TipoFormWindow(owner, "frmtpequipamento",
                     {"tpequipamento", "Tipo Equipamento",
                      "SELECT * FROM TPEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDTPEQUIPAMENTO=:CDTPEQUIPAMENTO",
                      "nmtpequipamento"}) {
  // Both flags are read once per window, so a change in the company's settings shows in the next
  // one opened.
  const bool ordproducao = empresa("boordproducao") == "S";
  const bool cntcusto = empresa("bocntcusto") == "S";

  // Makes the action for one attached table. The record's code is read at the click and not here,
  // so the action follows whatever type is open then, and 0 does nothing. The pointer t is kept
  // without copying the text, so callers must pass strings that outlive the window, as the
  // literals below do.
  auto tabela = [this](const char* t) {
    return [this, t] {
      if (const std::int64_t c = codigoAtual()) ui::view::Tfrmdlttabela::ExibirTabela("tpequipamento", c, t);
    };
  };
  std::vector<Opcao> entradas = {
      {"Preço Locação", "actprecolocacao", tabela("tpequipamentopreco")},
      {"Usuário", "actusuario", tabela("tpequipamentousuario")},
      {"Check Lista Entrada", "actchecklistaentrada", tabela("tpequipamentoentrada")},
      {"Check List Saída", "actchecklistsaida", tabela("tpequipamentosaida")},
      {"Check List Apontamento", "actchecklistapontamento", tabela("tpequipamentocheck")},
      {"Check List Elétrica", "actchecklisteletrica", tabela("tpequipamentoeletrica")},
      {"Check List Mecânica", "actchecklistmecanica", tabela("tpequipamentomecanica")},
  };
  // This option exists only where the company works with production orders, like the appointment
  // rows of the grid.
  if (ordproducao)
    entradas.push_back({"Excluir do método processo", "actexcluirmetodoprocesso",
                        [this] { actExcluirMetodoProcessoExecute(); }});
  criarOpcoes(entradas);

  const Cabecalho cab = criarTipo();
  // The name takes the header's width; the count of the type's equipment goes under it.
  cab.grade->removeWidget(campoNome());
  cab.grade->addWidget(campoNome(), 1, 3, 1, 3);
  cab.grade->addWidget(marca(qry(), "boativar", "Ativar", this), 2, 1);
  cab.grade->addWidget(marca(qry(), "boqtitemautomatico", "Contar equipamento automaticamente", this), 2, 3);
  rotular(cab, "Quantidade de Equipamento", campo(qry(), "qtitem", this), 2, 4);
  ligarTipo({});
  // The filtered rows are used twice, for the columns and for the grid, and both must come from
  // this one list or fields and rows would no longer match.
  const std::vector<Linha> visiveis = linhas(ordproducao, cntcusto);
  std::vector<widgets::Column> colunas = ui::view::colunasConfig(visiveis);
  // The table declares these two as plain integers; the search editor is set here, after the
  // columns are generated and before they are moved into the grid.
  for (widgets::Column& c : colunas)
    if (c.field == "cdlistaservico" || c.field == "cdnbs") c.editor = widgets::Editor::Search;
  criarGradeTipo(visiveis, std::move(colunas));
  // The service list and the NBS rows open their search by their button, a
  // double click or F11.
  connect(&grade(), &widgets::VerticalGrid::searchRequested, this, [this](const QString& campo) {
    ui::view::acao(this, [this, c = campo.toStdString()] { buscar(c); });
  });
  connect(&grade(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // Row numbers are asked from the model at each event, because the filter above shifts them:
    // leaving out bocntcusto, for example, moves each later row up by one.
    for (const char* c : {"cdlistaservico", "cdnbs"})
      if (i.row() == grade().model().rowOf(c)) ui::view::acao(this, [this, c] { buscar(c); });
  });
  aoEvento(&grade(), [this](QEvent* e) {
    // Any other event or key gets false and goes on to the grid. F11 gets true on every row, also
    // on those without a search, so the grid does not handle it further.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    const int r = grade().currentIndex().row();
    for (const char* c : {"cdlistaservico", "cdnbs"})
      if (r == grade().model().rowOf(c)) ui::view::acao(this, [this, c] { buscar(c); });
    return true;
  });
  ligarAcoes([this] { actSalvarExecute(); });
  // Copying is left to the rental controller, which takes a 32-bit code, hence the cast; what it
  // returns is passed on as the result of the copy option.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTpLocacao::CopiarTpEquipamento(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // A second window opened while one is registered does not replace it.
  if (!ativo()) ativo() = this;
}

Tfrmtpequipamento::~Tfrmtpequipamento() {
  // Clears the pointer only if it is this window's own, so closing a second window does not
  // unregister the first.
  if (ativo() == this) ativo() = nullptr;
}

// Gives the code of the saved type on screen, or 0 if the query is closed, empty, in edit or
// without a code. Being in edit counts as 0 on purpose of the callers: the attached tables and the
// process removal then work on a stored type and never on a half-typed one.
std::int64_t Tfrmtpequipamento::codigoAtual() const {
  const db::Query& q = qry();
  if (!q.active() || q.isEmpty() || q.editing() || q.field("cdtpequipamento").isNull()) return 0;
  return q.field("cdtpequipamento").asInt64();
}

// The common display comes first and the focus last, so that the window opens ready for a code to
// be typed.
void Tfrmtpequipamento::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpequipamento::actSalvarExecute() {
  // Moving the focus to the name takes it away from the grid, so a cell editor that commits on
  // losing focus hands over its value before the save reads the row.
  if (QWidget* w = campoNome()) w->setFocus();
  // The callback is empty because this type has no step of its own to add to the common save.
  salvarTipo([] {});
}

// Shared end of the three ways to search. It does nothing unless the record is in edit, so a
// double click while just viewing opens no search.
void Tfrmtpequipamento::buscar(const std::string& campo) {
  if (!qry().editing()) return;
  // Any field other than "cdnbs" searches the service list, so a third searchable row needs its
  // own case here as well as in the lists of the constructor.
  const std::string codigo = ui::pesquisas().LocalizarString(campo == "cdnbs" ? "nbs" : "listaservico", false, "");
  // An empty text or "0" means nothing was chosen, and the value already in the field stays.
  if (codigo.empty() || codigo == "0") return;
  qry().field(campo).setAsString(codigo);
}

// Removes the type from the process of every product of the company, while the type's own record
// stays. It needs a saved type on screen and a confirmation that shows its code.
void Tfrmtpequipamento::actExcluirMetodoProcessoExecute() {
  const std::int64_t atual = codigoAtual();
  if (atual == 0) return;
  core::Interaction& pessoa = session().interaction();
  if (!pessoa.confirm("Confirma a exclusão do tipo de equipamento " + std::to_string(atual) +
                      " do método processo de todos os produtos?"))
    return;
  // The transaction is opened after the answer, so it is not held while the person decides.
  db::Transaction tr(session().confire());
  tr.execute("delete from itprodutorecurso where cdempresa = :e and cdtpequipamento = :t",
             {{"e", session().cdempresa()}, {"t", atual}});
  // The commit comes before the message: if the delete or the commit throws, the person is not
  // told that the removal was done.
  tr.commit();
  pessoa.inform("Exclusão realizada.");
}

}  // namespace orvane::services::view
