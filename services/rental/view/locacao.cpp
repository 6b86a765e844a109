/*
 * Builds the rental form around one header query and twelve others for its items, accessories,
 * histories, returns, invoices and contacts. The constructor works in a fixed order: SQL first,
 * then the header editors bound to the queries, then the record controller, and last the grids and
 * rules that rely on open datasets. When the header moves to a stored rental, its afterScroll
 * loads two copies of the contract into the rental controller and opens the details. Saving and
 * deleting call back into that controller inside their own transaction. The first show restores
 * the user's grid layout.
 */
#include "services/rental/view/locacao.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "session/classe/sessao.h"
#include "ui/record/view/form_registro.h"
#include "persistence/model/main.h"
#include "session/classe/abertura.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "session/rotina/numbermask.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "services/equipment/controller/equipamento.h"
#include "stock/products/controller/produto.h"
#include "services/rental/controller/baixarequisicao.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/locacao.h"
#include "services/rental/orm/locacao.h"
#include "services/rental/view/dialogo_baixarequisicao.h"
#include "services/rental/view/dialogo_locacaodevolucao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/record/view/frm.h"

#include "services/rental/view/locacao_interno.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;
using namespace locacao_interno;

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. The first form built takes the place and a second one leaves it alone; it is null before the
// first form and again after the holder is destroyed, until another form is constructed.
Tfrmlocacao*& Tfrmlocacao::ativo() {
  static Tfrmlocacao* f = nullptr;
  return f;
}

// Rental -1 stands for no rental throughout: the queries opened here get it and so start open but
// empty, which lets grids and editors bind before a record is chosen.
Tfrmlocacao::Tfrmlocacao(QWidget* owner)
    : RecordFormWindow(owner, "frmlocacao", "Locação"), ftela_(std::make_unique<TControllerLocacao>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // Every lookup is a left join, so a rental without an operator or co-responsible customer still
  // loads, with the name null. CLIENTE is joined twice, as C for the customer and CR for the
  // co-responsible one. The joined names are for display; only locacao is the table to update.
  qry_->setSql(
      "SELECT L.*, S.NMSTLOCACAO, C.NMCLIENTE, F.NMFUNCIONARIO AS NMOPERADOR, "
      "CR.NMCLIENTE AS NMCLIENTECORESPONSAVEL FROM LOCACAO L "
      "LEFT JOIN STLOCACAO S ON S.CDSTLOCACAO=L.CDSTLOCACAO "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=L.CDEMPRESA AND C.CDCLIENTE=L.CDCLIENTE "
      "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=L.CDEMPRESA AND F.CDFUNCIONARIO=L.CDOPERADOR "
      "LEFT JOIN CLIENTE CR ON CR.CDEMPRESA=L.CDEMPRESA AND CR.CDCLIENTE=L.CDCLIENTECORESPONSAVEL "
      "WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDLOCACAO=:CDLOCACAO");
  qry_->setUpdateTable("locacao");
  qryit_ = std::make_unique<db::Query>(con);
  // QTDEVOLVIDA is summed in a subquery because joining the returns would repeat the item once per
  // return and give the editable grid duplicate rows. An item with returns of 3 and 2 units stays
  // one row with 5; COALESCE gives 0 when nothing came back.
  qryit_->setSql(
      "SELECT I.*, E.NMEQUIPAMENTO, E.NUPATRIMONIO, E.NUSERIE, E.QTSALDO AS QTSALDOEQUIPAMENTO, ST.NMSTITLOCACAO, "
      "ST.NUCOR, MA.NMMARCA, MO.NMMODELO, CO.NMCOR, V.NMTPVOLTAGEM, CC.NMCNTCUSTO, PC.NMPLCONTA, (SELECT "
      "COALESCE(SUM(D.QTITEM), 0) FROM LOCACAODEVOLUCAO D WHERE D.CDEMPRESA=I.CDEMPRESA AND "
      "D.CDITLOCACAO=I.CDITLOCACAO) AS QTDEVOLVIDA FROM ITLOCACAO I "
      "LEFT JOIN EQUIPAMENTO E ON E.CDEMPRESA=I.CDEMPRESA AND E.CDEQUIPAMENTO=I.CDEQUIPAMENTO "
      "LEFT JOIN STITLOCACAO ST ON ST.CDSTITLOCACAO=I.CDSTITLOCACAO "
      "LEFT JOIN MARCA MA ON MA.CDEMPRESA=E.CDEMPRESA AND MA.CDMARCA=E.CDMARCA "
      "LEFT JOIN MODELO MO ON MO.CDEMPRESA=E.CDEMPRESA AND MO.CDMODELO=E.CDMODELO "
      "LEFT JOIN COR CO ON CO.CDEMPRESA=E.CDEMPRESA AND CO.CDCOR=E.CDCOR "
      "LEFT JOIN TPVOLTAGEM V ON V.CDEMPRESA=E.CDEMPRESA AND V.CDTPVOLTAGEM=E.CDTPVOLTAGEM "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN PLCONTA PC ON PC.CDEMPRESA=I.CDEMPRESA AND PC.CDPLCONTA=I.CDPLCONTA "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDLOCACAO=:CDLOCACAO ORDER BY I.CDITLOCACAO");
  // The key is spelled out because item codes are per company: company and item code together
  // identify the row to write.
  qryit_->setUpdateTable("itlocacao", "cdempresa;cditlocacao");
  qrydevolucao_ = std::make_unique<db::Query>(con);
  // The left joins keep a return that has not been invoiced, with NUSAIDA null. A return found on
  // two invoice lines would be listed twice.
  qrydevolucao_->setSql(
      "SELECT D.*, S.NUSAIDA, S.CDSAIDA FROM LOCACAODEVOLUCAO D LEFT JOIN ITSAIDA I ON I.CDEMPRESA=D.CDEMPRESA AND "
      "I.CDLOCACAODEVOLUCAO=D.CDLOCACAODEVOLUCAO LEFT JOIN SAIDA S ON S.CDEMPRESA=I.CDEMPRESA AND S.CDSAIDA=I.CDSAIDA "
      "WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDITLOCACAO=:CDITLOCACAO ORDER BY D.CDLOCACAODEVOLUCAO");
  // The status histories of the item and of the rental, newest first.
  auto historico = [&con](const char* entidade, const char* chave) {
    auto q = std::make_unique<db::Query>(con);
    const std::string e(entidade), c(chave);
    // The table and column names are put together from the entity: ITLOCACAO gives HSTITLOCACAO,
    // STITLOCACAO, CDHSTITLOCACAO and NMSTITLOCACAO. This holds only for tables that follow that
    // naming, and the parameter takes the name of the key column. Rows with the same timestamp are
    // ordered by their history code, so the latest still comes first.
    q->setSql("SELECT H.CDHST" + e + ", S.NMST" + e + ", U.NMUSUARIO, CP.NMCOMPUTADOR, H.TSINCLUSAO, H.DSJUSTIFICATIVA "
              "FROM HST" + e + " H LEFT JOIN ST" + e + " S ON S.CDST" + e + "=H.CDST" + e + " LEFT JOIN USUARIO U ON "
              "U.CDUSUARIO=H.CDUSUARIOI LEFT JOIN COMPUTADOR CP ON CP.CDCOMPUTADOR=H.CDCOMPUTADORI WHERE "
              "H.CDEMPRESA=:CDEMPRESA AND H." + c + "=:" + c + " ORDER BY H.TSINCLUSAO DESC, H.CDHST" + e + " DESC");
    return q;
  };
  qryhstitlocacao_ = historico("ITLOCACAO", "CDITLOCACAO");
  qryhstlocacao_ = historico("LOCACAO", "CDLOCACAO");
  qrydevolucaolocacao_ = std::make_unique<db::Query>(con);
  qrydevolucaolocacao_->setSql(
      "SELECT CDDEVOLUCAOLOCACAO, DTENTREGA, HRENTREGA, NFDEVOLUCAO, DSOBSERVACAO FROM DEVOLUCAOLOCACAO WHERE "
      "CDEMPRESA=:CDEMPRESA AND CDLOCACAO=:CDLOCACAO ORDER BY CDDEVOLUCAOLOCACAO");
  qrylocacaodevolucao_ = std::make_unique<db::Query>(con);
  // The lines of one return document. Equipment is reached through the rental item, since the
  // return line itself is joined only by CDITLOCACAO, and the invoice through the line that refers
  // to this return, if there is one.
  qrylocacaodevolucao_->setSql(
      "SELECT D.CDLOCACAODEVOLUCAO, D.CDITLOCACAO, I.CDEQUIPAMENTO, E.NMEQUIPAMENTO, D.QTITEM, D.VLUNITARIO, "
      "D.VLTOTAL, D.NUDIAS, S.NUSAIDA, S.CDSAIDA FROM LOCACAODEVOLUCAO D LEFT JOIN ITLOCACAO I ON "
      "I.CDEMPRESA=D.CDEMPRESA AND I.CDITLOCACAO=D.CDITLOCACAO LEFT JOIN EQUIPAMENTO E ON E.CDEMPRESA=I.CDEMPRESA AND "
      "E.CDEQUIPAMENTO=I.CDEQUIPAMENTO LEFT JOIN ITSAIDA IT ON IT.CDEMPRESA=D.CDEMPRESA AND "
      "IT.CDLOCACAODEVOLUCAO=D.CDLOCACAODEVOLUCAO LEFT JOIN SAIDA S ON S.CDEMPRESA=IT.CDEMPRESA AND "
      "S.CDSAIDA=IT.CDSAIDA WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDDEVOLUCAOLOCACAO=:CDDEVOLUCAOLOCACAO "
      "ORDER BY D.CDLOCACAODEVOLUCAO");
  qryrenovacao_ = std::make_unique<db::Query>(con);
  // Looks forward, not back: it finds the items whose CDITLOCACAOANTERIOR is the given item. If
  // item 12 was renewed as item 20, asking for 12 lists 20, while asking for 20 lists only what
  // renewed it in turn.
  qryrenovacao_->setSql(
      "SELECT I.CDLOCACAO, I.CDITLOCACAO, I.DTINICIO, I.HRINICIO, I.DTFINAL, I.HRFINAL, S.NMSTITLOCACAO, I.QTITEM, "
      "I.NUDIAS, I.VLUNITARIO FROM ITLOCACAO I LEFT JOIN STITLOCACAO S ON S.CDSTITLOCACAO=I.CDSTITLOCACAO WHERE "
      "I.CDEMPRESA=:CDEMPRESA AND I.CDITLOCACAOANTERIOR=:CDITLOCACAO ORDER BY I.CDITLOCACAO");
  qryhlocacaoequipamento_ = std::make_unique<db::Query>(con);
  qryhlocacaoequipamento_->setSql(
      "SELECT H.CDHLOCACAOEQUIPAMENTO, H.DTHISTORICO, H.HRHISTORICO, H.DSOBSERVACAO, F.NMFUNCIONARIO, "
      "H.CDEQUIPAMENTO, E.NUSERIE, E.NUPATRIMONIO, T.NMTPEQUIPAMENTO, MA.NMMARCA, MO.NMMODELO FROM "
      "HLOCACAOEQUIPAMENTO H LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=H.CDEMPRESA AND F.CDFUNCIONARIO=H.CDFUNCIONARIO "
      "LEFT JOIN EQUIPAMENTO E ON E.CDEMPRESA=H.CDEMPRESA AND E.CDEQUIPAMENTO=H.CDEQUIPAMENTO LEFT JOIN TPEQUIPAMENTO "
      "T ON T.CDEMPRESA=E.CDEMPRESA AND T.CDTPEQUIPAMENTO=E.CDTPEQUIPAMENTO LEFT JOIN MARCA MA ON "
      "MA.CDEMPRESA=E.CDEMPRESA AND MA.CDMARCA=E.CDMARCA LEFT JOIN MODELO MO ON MO.CDEMPRESA=E.CDEMPRESA AND "
      "MO.CDMODELO=E.CDMODELO WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDITLOCACAO=:CDITLOCACAO "
      "ORDER BY H.CDHLOCACAOEQUIPAMENTO");
  qryitsaida_ = std::make_unique<db::Query>(con);
  // An inner join here, unlike the return queries: the rows are about the invoices, so an invoice
  // line without its invoice has nothing to show.
  qryitsaida_->setSql(
      "SELECT S.NUSAIDA, S.CDSAIDA, S.DTEMISSAO, I.VLTOTAL FROM ITSAIDA I INNER JOIN SAIDA S ON "
      "S.CDEMPRESA=I.CDEMPRESA AND S.CDSAIDA=I.CDSAIDA WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDITLOCACAO=:CDITLOCACAO "
      "ORDER BY S.DTEMISSAO, S.CDSAIDA");
  qryperiodo_ = std::make_unique<db::Query>(con);
  qryperiodo_->setSql(
      "SELECT CDLOCACAOPERIODO, DTEMISSAO, DTINICIO, DTPREVISTA, NUDIAS, QTITEM, VLLOCACAO, VLEQUIPAMENTO FROM "
      "LOCACAOPERIODO WHERE CDEMPRESA=:CDEMPRESA AND CDITLOCACAO=:CDITLOCACAO ORDER BY CDLOCACAOPERIODO");
  qryitcontcliente_ = std::make_unique<db::Query>(con);
  qryitcontcliente_->setSql(
      "SELECT CDITCONTCLIENTE, NMITCONTCLIENTE FROM ITCONTCLIENTE WHERE CDEMPRESA=:CDEMPRESA AND CDCLIENTE=:CDCLIENTE "
      "ORDER BY NMITCONTCLIENTE");
  // The contact list is opened before the combo is built on it. Customer -1 keeps it empty until a
  // customer is known.
  qryitcontcliente_->setParam("CDEMPRESA", session().cdempresa());
  qryitcontcliente_->setParam("CDCLIENTE", std::int64_t{-1});
  qryitcontcliente_->open();

  // The accessories of every item of the rental, cached with the items; the
  // grid shows those of the focused item.
  qryitlocacaoacessorio_ = std::make_unique<db::Query>(con);
  qryitlocacaoacessorio_->setSql(
      "SELECT A.*, P.NMPRODUTO, S.NMSTITLOCACAOACESSORIO FROM ITLOCACAOACESSORIO A LEFT JOIN PRODUTO P ON "
      "P.CDEMPRESA=A.CDEMPRESA AND P.CDPRODUTO=A.CDPRODUTO LEFT JOIN STITLOCACAOACESSORIO S ON "
      "S.CDSTITLOCACAOACESSORIO=A.CDSTITLOCACAOACESSORIO WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDLOCACAO=:CDLOCACAO "
      "ORDER BY A.CDITLOCACAOACESSORIO");
  qryitlocacaoacessorio_->setUpdateTable("itlocacaoacessorio", "cdempresa;cditlocacaoacessorio");
  // Names for conjunto(), which looks them up exactly as written, in lower case. The map only
  // borrows the pointers; the unique_ptr members own the queries, so a query must not be replaced
  // without renewing its entry. Note that the items are "qryitlocacao" although the member is
  // qryit_.
  for (auto [nome, q] : {std::pair{"qry", qry_.get()}, {"qryitlocacao", qryit_.get()},
                         {"qryitlocacaoacessorio", qryitlocacaoacessorio_.get()}, {"qrydevolucao", qrydevolucao_.get()},
                         {"qryrenovacao", qryrenovacao_.get()}, {"qryhlocacaoequipamento", qryhlocacaoequipamento_.get()},
                         {"qryitsaida", qryitsaida_.get()}, {"qryperiodo", qryperiodo_.get()},
                         {"qryhstitlocacao", qryhstitlocacao_.get()}, {"qryhstlocacao", qryhstlocacao_.get()},
                         {"qrydevolucaolocacao", qrydevolucaolocacao_.get()},
                         {"qrylocacaodevolucao", qrylocacaodevolucao_.get()},
                         {"qryitcontcliente", qryitcontcliente_.get()}})
    conjuntos_[nome] = q;

  criarOpcoes({{"Arquivo(s)", "actarquivos", [this] { actArquivosExecute(); }},
               {"Gerar Nota Fiscal", "actgerarnota", [this] { actGerarNotaExecute(); }},
               {"Mudar Status", "actmudarstatuslocacao", [this] { actMudarStatusLocacaoExecute(); }},
               {"Revisão", "actrevisao", [this] { actRevisaoExecute(); }}});
  const Cabecalho cab = criarCabecalho("Locação");
  // The code's caption was made by criarCabecalho, so it is found through its buddy, the code
  // editor, and given the rental's own text.
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == cab.edtcodigo) l->setText(QString::fromUtf8("Nº Locação"));
  // Puts the caption at `coluna` and the editor in the column after it; `colunas` widens the
  // editor alone. The contact, placed at column 0 with 2 columns, has its caption in 0 and its
  // editor in 1 and 2, which leaves column 3 for the insert button. The caption is returned so
  // that the caller can name it or make it react to a double click.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
    return l;
  };
  rotulo("Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  QWidget* tipo = lookup(*qry_, "cdtplocacao", "tplocacao", this, {}, "cbxcdtplocacao");
  duploClique(rotulo("Tipo", tipo, 1, 4), "tplocacao", "cdtplocacao");
  QWidget* status = campo(*qry_, "nmstlocacao", this, false);
  // The status name comes from the join and is never typed; a change goes through the "Mudar
  // Status" option.
  status->setEnabled(false);
  rotulo("Status", status, 1, 6);
  QWidget* cliente = codigoBusca(*qry_, "cdcliente", this, buscaTabela(*qry_, "cliente"));
  // onNewRecord passes this object name to NewRecord, so the two must be changed together.
  cliente->setObjectName("edtcdcliente");
  duploClique(rotulo("Cliente", cliente, 2, 0), "cliente", "cdcliente");
  QWidget* nome = campo(*qry_, "nmcliente", this, false);
  nome->setEnabled(false);
  cab.grade->addWidget(nome, 2, 2, 1, 3);
  QWidget* prevista = dataEdit(*qry_, "dtprevista", this);
  rotulo("Prevista", prevista, 2, 6);
  auto* contato = new widgets::DbLookupCombo(*qry_, "cditcontcliente", *qryitcontcliente_, "cditcontcliente",
                                             "nmitcontcliente", this);
  contato->setObjectName("cbxcditcontcliente");
  rotulo("Contato", contato, 3, 0, 2);
  {
    auto* inserir = new QAction("Inserir", this);
    inserir->setObjectName("actinserircontato");
    inserir->setProperty("tag", 3);
    addAction(inserir);
    auto* b = new QToolButton(this);
    b->setObjectName("btninserircontato");
    b->setDefaultAction(inserir);
    cab.grade->addWidget(b, 3, 3);
    // The qualified ui::view::acao wraps the execution of a handler; the unqualified acao("...")
    // used further down finds an action by name.
    connect(inserir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actInserirContatoExecute(); }); });
  }
  {
    // The final date keeps a date's width beside the wide type box above it.
    QWidget* dtfinal = dataEdit(*qry_, "dtfinal", this);
    dtfinal->setMaximumWidth(prevista->sizeHint().width());
    rotulo("Data Final", dtfinal, 3, 4);
    cab.grade->setAlignment(dtfinal, Qt::AlignLeft);
    rotulo("Hora Final", campo(*qry_, "hrfinal", this, false), 3, 6);
  }
  // The rental this one continues and the revision number: shown, not typed.
  lblanterior_ = new QLabel(this);
  lblanterior_->setObjectName("lblcdlocacaoanterior");
  lblanterior_->setToolTip(QString::fromUtf8("Duplo clique abre a locação anterior"));
  rotulo("Locação Anterior", lblanterior_, 4, 0)->setObjectName("lbllocacaoanterior");
  // The double click sits on the value here, not on the caption as with the type and the customer,
  // because the value is itself a label and the tooltip promises it there.
  duploClique(lblanterior_, "locacao", "cdlocacaoanterior");
  lblrevisao_ = new QLabel(this);
  lblrevisao_->setObjectName("lblnurevisao");
  rotulo("Nº Revisão", lblrevisao_, 4, 2)->setObjectName("lblrevisao");
  cab.grade->setColumnStretch(2, 1);
  cab.grade->setColumnStretch(5, 2);

  // The pages are added now to fix the order of the tabs. Equipment, returns and status history
  // are filled further down, once the controller exists and the header query is open.
  QTabWidget* pgc = criarPaginas();
  auto* equipamento = new QWidget(pgc);
  equipamento->setObjectName("tbsequipamento");
  pgc->addTab(equipamento, "Equipamento");
  auto* observacao = new QWidget(pgc);
  observacao->setObjectName("tbsobservacao");
  (new QVBoxLayout(observacao))->addWidget(memo(*qry_, "dsobservacao", observacao));
  pgc->addTab(observacao, QString::fromUtf8("Observação"));
  criarObraOutros(pgc);
  auto* devolucao = new QWidget(pgc);
  devolucao->setObjectName("tbsdevolucao");
  pgc->addTab(devolucao, QString::fromUtf8("Devolução"));
  auto* hstlocacao = new QWidget(pgc);
  hstlocacao->setObjectName("tbshstlocacao");
  pgc->addTab(hstlocacao, QString::fromUtf8("Histórico Status"));

  ui::TRegistro& reg = criarControlador("locacao", "Locação", "a", *qry_);
  // The invoice waits for the invoice screens; the revisions follow the rental type.
  if (!documentosLocacao().gerarNota) reg.reter("actgerarnota");
  if (QAction* a = findChild<QAction*>("actrevisao")) a->setProperty("tag", 0);
  // "Trocar" only in the statuses whose equipment may be exchanged.
  reg.setRegrasForm([this] { tela().setEnabled("acttrocar", !qry_->editing() && podeTrocar()); });
  // Opened empty before the display names and required marks are set and before the item page is
  // built, as those work on the fields of the open dataset.
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDLOCACAO", std::int64_t{-1});
  qry_->open();
  qry_->setDisplayName("cdcliente", "Cliente");
  qry_->setDisplayName("dtemissao", "Emissão");
  qry_->setDisplayName("cdtplocacao", "Tipo");
  for (const char* c : {"cdcliente", "dtemissao", "cdtplocacao"}) qry_->setRequired(c, true);
  criarItens(equipamento);
  criarTotais();
  {
    auto* l = new QVBoxLayout(devolucao);
    auto* barra = new QToolBar(devolucao);
    barra->setObjectName("tbrdevolucaolocacao");
    auto* imprimir = new QAction(QString::fromUtf8("536 - Devolução"), this);
    imprimir->setObjectName("actimprimirdevolucaolocacao");
    barra->addAction(imprimir);
    connect(imprimir, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        // Without a focused return document there is no code to put in the report's filter, so the
        // print does nothing.
        if (!qrydevolucaolocacao_->active() || qrydevolucaolocacao_->isEmpty()) return;
        // Codes are per company: the company's own return document only.
        reports::TfrmPrint::print(536, "where locacaodevolucao.cdempresa=" + std::to_string(session().cdempresa()) +
                                           " and locacaodevolucao.cddevolucaolocacao=" +
                                           qrydevolucaolocacao_->field("cddevolucaolocacao").asString());
      });
    });
    l->addWidget(barra);
    // Both are keyed by the rental and start empty; the details are opened again each time a
    // stored rental is scrolled to.
    for (db::Query* q : {qrydevolucaolocacao_.get(), qryhstlocacao_.get()}) {
      q->setParam("CDEMPRESA", session().cdempresa());
      q->setParam("CDLOCACAO", std::int64_t{-1});
      q->open();
    }
    auto* g = new widgets::DataGrid(*qrydevolucaolocacao_, devolucao);
    g->setObjectName("grddevolucaolocacao");
    g->setReadOnly(true);
    g->setColumns({coluna("cddevolucaolocacao", "Código", true), coluna("dtentrega", "Data de Entrega", true),
                   coluna("hrentrega", "Hora de Entrega", true), coluna("nfdevolucao", "Nota de Devolução", true),
                   coluna("dsobservacao", "Observação", true)});
    l->addWidget(g, 1);
    qrylocacaodevolucao_->setParam("CDEMPRESA", session().cdempresa());
    // The lines follow the focused return document: the parameter CDDEVOLUCAOLOCACAO carries the
    // name of the master's column. The master does not select CDEMPRESA, so the company is set
    // directly on the line query.
    qrylocacaodevolucao_->setMaster(qrydevolucaolocacao_.get());
    qrylocacaodevolucao_->setParam("CDDEVOLUCAOLOCACAO", std::int64_t{-1});
    qrylocacaodevolucao_->open();
    auto* itens = new widgets::DataGrid(*qrylocacaodevolucao_, devolucao);
    itens->setObjectName("grdlocacaodevolucao");
    itens->setReadOnly(true);
    itens->setColumns({coluna("cdlocacaodevolucao", "Código", true), coluna("cdequipamento", "Cód Equipamento", true),
                       coluna("nmequipamento", "Equipamento", true), coluna("qtitem", "Qtd", true),
                       coluna("vlunitario", "Vl Unitário", true), coluna("vltotal", "Vl Total", true),
                       coluna("nudias", "Nº Dias", true), coluna("nusaida", "Nota Fiscal", true)});
    l->addWidget(itens, 1);
    auto* h = new widgets::DataGrid(*qryhstlocacao_, hstlocacao);
    h->setObjectName("grdhstlocacao");
    h->setReadOnly(true);
    h->setColumns({coluna("nmstlocacao", "Status", true), coluna("nmusuario", "Usuário", true),
                   coluna("nmcomputador", "Computador", true), coluna("tsinclusao", "Data", true),
                   coluna("dsjustificativa", "Justificativa", true)});
    (new QVBoxLayout(hstlocacao))->addWidget(h);
  }
  regrasItens();
  regrasAcessorios();
  // The three datasets that have an update table, parents before children: header, items,
  // accessories. The other queries only display, so they take no part in the save.
  reg.setSchemaAdapter({qry_.get(), qryit_.get(), qryitlocacaoacessorio_.get()});
  // The balances move inside the save's and the delete's own transaction.
  reg.setPassoGravacao([this](db::Transaction& tr) { ftela_->Salvar(tr); });
  // The contract as it was when the deletion started (the deletion moves the
  // dataset's cursor, which reloads `dados`).
  reg.setPassoExclusao([this](db::Transaction& tr) {
    const TLocacao& excluida = ftela_->auxiliar();
    // Runs before the deletes below, while the item rows of the contract are still in the
    // database.
    TControllerLocacao::Excluir(tr, excluida);
    const db::Params chave{{"e", session().cdempresa()}, {"l", std::int64_t{excluida.cdlocacao}}};
    // These tables are reached through the rental's items, so they must be emptied before
    // itlocacao. With the items gone first, the subselect would find nothing and their rows would
    // stay behind as orphans. The names come from this fixed list, which is why they can be joined
    // into the SQL, while the codes are bound.
    for (const char* t : {"itlocacaoacessorio", "hstitlocacao", "locacaoperiodo", "locacaodevolucao"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cditlocacao in (select cditlocacao from "
                 "itlocacao where cdempresa = :e and cdlocacao = :l)", chave);
    // These carry the rental's code themselves. The locacao row is in neither list, as these steps
    // cover only what hangs from it.
    for (const char* t : {"itlocacao", "hstlocacao", "devolucaolocacao"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cdlocacao = :l", chave);
  });

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The pending code is handed over in a local variable and written back afterwards, so that a
    // change made by NewRecord reaches the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("locacao", "Locação", "cd", &tela(), "edtcodigo", ds, pendente, "edtcdcliente");
    controlador().codigoinsercao = pendente;
    // A new rental starts in the lowest status code marked bonovo = 'S': with 2 and 5 marked, it
    // gets 2.
    ds.field("cdstlocacao").setInt64(
        TGetSQL::getInt("select first 1 cdstlocacao from stlocacao where bonovo = 'S' order by cdstlocacao"));
    // The day comes from the server's clock, so a workstation with a wrong date does not alter the
    // issue date.
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    ds.field("bodescontoitem").setString("N");
    ds.field("nurevisao").setInt64(0);
  };
  // A row being inserted has no stored rental to read, so both copies and the details are left
  // alone. Otherwise the stored contract is read first and the details opened after it.
  qry_->afterScroll = [this](db::Dataset& ds) {
    if (ds.state() == db::Dataset::State::Insert) return;
    const std::int32_t cd = codigo();
    // The same contract is read twice on purpose: `tela` later receives the edited grid rows and
    // their totals, while `dados` is loaded only from the database here. On an empty dataset
    // codigo() gives -1 for both.
    ftela_->dados().LerTudo(cd);
    ftela_->tela().LerTudo(cd);
    abrirDetalhes();
  };
  regrasCabecalho();

  ligarAcoes([this] { actSalvarExecute(); });
  // The connections already on the action are dropped first; otherwise one click would run the
  // earlier handler as well as actExcluirExecute.
  if (QAction* a = acao("actexcluir")) {
    a->disconnect();
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  // "Imprimir": the whole rental (198), then the user reports of the rental.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence("Ctrl+I"));
  imprimir->setProperty("tag", 2);
  barraRegistro()->addAction(imprimir);
  // The toolbar has a button for the action only after addAction, so this must follow it.
  // InstantPopup makes a click anywhere on the button open the menu of reports.
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(imprimir)))
    b->setPopupMode(QToolButton::InstantPopup);
  QAction* completo = imprimir->menu()->addAction(QString::fromUtf8("198 - Locação Completo"));
  completo->setObjectName("actimprimirlocacao");
  addAction(completo);
  connect(completo, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImprimirExecute(); }); });
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qryitlocacao", *qryit_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
      "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "locacao", qry_.get());
  // The items have a form name of their own for their reports. It is registered before the next
  // statement asks for its code; without a session the registration is skipped.
  if (app::TSessao* sessao = app::TSessao::instance()) sessao->form.AdicionarSeNaoExistir(kFormItens);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioQuery(
      "", acao("actimprimiritem"), reports::TMenuRelat::CodigoFormulario(kFormItens), "itlocacao", qryit_.get());
  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
  registrarUso(this);
  concluir();
  // Set last, when the form is complete. If the constructor threw after setting it, the destructor
  // would not run and the pointer would be left to a form that no longer exists.
  if (!ativo()) ativo() = this;
}

Tfrmlocacao::~Tfrmlocacao() {
  // Only the holder clears the pointer; closing a second form must not hide the first.
  if (ativo() == this) ativo() = nullptr;
}

// Gives -1 when the query is closed, empty or on a row whose code is still null, as on a new
// record. The tests go in that order so that the field is read only when there is a row.
std::int32_t Tfrmlocacao::codigo() const {
  return qry_->active() && !qry_->isEmpty() && !nulo(*qry_, "cdlocacao") ? qry_->field("cdlocacao").asInteger() : -1;
}

// Reads one column of the header's rental type, or gives an empty string when no type is chosen. A
// column name cannot be bound as a parameter, so `coluna` becomes part of the SQL and must be a
// fixed name from the code; the company and the type are bound.
std::string Tfrmlocacao::flagTipo(const char* coluna) const {
  if (nulo(*qry_, "cdtplocacao")) return {};
  return TGetSQL::getStr(std::string("select ") + coluna + " from tplocacao where cdempresa = :e and cdtplocacao = :t",
                         {{"e", session().cdempresa()}, {"t", qry_->field("cdtplocacao").asInt64()}});
}

bool Tfrmlocacao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Runs whenever the form is shown: the data return to read-only, the display options are applied
// and the focus goes to the code. The grid layout is restored on the first show alone.
void Tfrmlocacao::aoMostrar() {
  controlador().set_readonly_dados(true);
  // The user's checks of the options came back with the rights; the user's
  // layout of the items grid after them, once, and kept as columns move.
  AplicarExibicao({});
  if (!layoutAplicado_) {
    // Marked before the work, so a restore that fails is not tried again at the next show.
    layoutAplicado_ = true;
    // The store keeps nothing of its own and outlives the grid, whose last
    // change is saved as the grid goes.
    static ui::TControllerCxGrid layouts;
    if (app::TSessao* s = app::TSessao::instance()) s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
    // The key joins user, form and grid, so each user keeps a separate layout. The store has to be
    // set before restoreLayout can read from it.
    grade_->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmlocacao", "tbvitlocacao"});
    ui::view::acao(this, [this] {
      grade_->restoreLayout();
      // Comes after the restore so that the rental type's flags have the last word over the
      // columns of the saved layout.
      ConfigurarTipoLocacao();
    });
  }
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Locação"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::services::view
