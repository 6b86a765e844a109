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

#include "app/classe/sessao.h"
#include "ui/record/view/form_registro.h"
#include "persistence/model/main.h"
#include "app/classe/abertura.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "app/rotina/numbermask.h"
#include "app/view/permissaoform.h"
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

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
// An invoice number as typed: a whole number of at most 10 digits that the
// integer column holds; anything else is refused before it reaches the field.
class EditNumeroNota : public widgets::DbEdit {
 public:
  EditNumeroNota(db::Dataset& ds, const char* nome, QWidget* pai) : widgets::DbEdit(ds, nome, pai) {
    setObjectName(nome);
  }

 protected:
  bool commit() override {
    if (reading_ || !isModified()) return true;
    const std::string t = core::trimBlanks(text().toStdString());
    bool valido = t.size() <= 10 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (valido && !t.empty()) valido = core::parseInt64(t) <= std::numeric_limits<std::int32_t>::max();
    if (valido) return widgets::DbEdit::commit();
    setModified(false);
    link_->write([](db::Field& f) { throw core::ValidationError("Valor não é um inteiro válido.", f.name()); });
    return false;
  }
};

const char* kRegrasItem = "itens";
const char* kRegrasCabecalho = "cabecalho";
// The form row under which the item reports are registered.
const char* kFormItens = "FRMITLOCACAO";

// "Exibir": the optional item columns, each option showing its columns while
// checked (the options touch separate columns, so the order they are applied
// in when the form opens does not matter).
struct OpcaoExibir {
  const char* nome;
  const char* texto;
  std::vector<const char*> colunas;
};
const std::vector<OpcaoExibir> kExibir = {
    {"actexibircntcusto", "Centro Custo", {"nucntcusto", "nmcntcusto"}},
    {"actexibircditlocacao", "Cód Item", {"cditlocacao"}},
    {"actexibircor", "Cor", {"nmcor"}},
    {"actexibirdtfinal", "Dt Final", {"dtfinal"}},
    {"actexibirdtinicio", "Dt Início", {"dtinicio"}},
    {"actexibirdtprevista", "Dt Prevista", {"dtprevista"}},
    {"actexibirhrfinal", "Hora Final", {"hrfinal"}},
    {"actexibirhrinicio", "Hora Início", {"hrinicio"}},
    {"actexibirmarca", "Marca", {"nmmarca"}},
    {"actexibirmodelo", "Modelo", {"nmmodelo"}},
    {"actexibirnupatrimonio", "Nº Patrimônio", {"nupatrimonio"}},
    {"actexibirnuserie", "Nº Série", {"nuserie"}},
    {"actexibirplconta", "Plano Contas", {"nuplconta", "nmplconta"}},
    {"actexibirqtsaldoequipamento", "Saldo Equipamento", {"qtsaldoequipamento"}},
    {"actexibirqtdevolvida", "Qtd Devolvida", {"qtdevolvida"}},
    {"actexibirvlacessorio", "Vl Acessório", {"vlacessorio"}},
    {"actexibirvlacrescimo", "Vl Acréscimo", {"vlacrescimo"}},
    {"actexibirprdesconto", "% Desconto", {"prdesconto"}},
    {"actexibirvldesconto", "Vl Desconto", {"vldesconto"}},
    {"actexibirvlfrete", "Vl Frete", {"vlfrete"}},
    {"actexibirvoltagem", "Voltagem", {"nmtpvoltagem"}},
};

}  // namespace

Tfrmlocacao*& Tfrmlocacao::ativo() {
  static Tfrmlocacao* f = nullptr;
  return f;
}

Tfrmlocacao::Tfrmlocacao(QWidget* owner)
    : RecordFormWindow(owner, "frmlocacao", "Locação"), ftela_(std::make_unique<TControllerLocacao>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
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
  qryit_->setUpdateTable("itlocacao", "cdempresa;cditlocacao");
  qrydevolucao_ = std::make_unique<db::Query>(con);
  qrydevolucao_->setSql(
      "SELECT D.*, S.NUSAIDA, S.CDSAIDA FROM LOCACAODEVOLUCAO D LEFT JOIN ITSAIDA I ON I.CDEMPRESA=D.CDEMPRESA AND "
      "I.CDLOCACAODEVOLUCAO=D.CDLOCACAODEVOLUCAO LEFT JOIN SAIDA S ON S.CDEMPRESA=I.CDEMPRESA AND S.CDSAIDA=I.CDSAIDA "
      "WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDITLOCACAO=:CDITLOCACAO ORDER BY D.CDLOCACAODEVOLUCAO");
  // The status histories of the item and of the rental, newest first.
  auto historico = [&con](const char* entidade, const char* chave) {
    auto q = std::make_unique<db::Query>(con);
    const std::string e(entidade), c(chave);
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
  qrylocacaodevolucao_->setSql(
      "SELECT D.CDLOCACAODEVOLUCAO, D.CDITLOCACAO, I.CDEQUIPAMENTO, E.NMEQUIPAMENTO, D.QTITEM, D.VLUNITARIO, "
      "D.VLTOTAL, D.NUDIAS, S.NUSAIDA, S.CDSAIDA FROM LOCACAODEVOLUCAO D LEFT JOIN ITLOCACAO I ON "
      "I.CDEMPRESA=D.CDEMPRESA AND I.CDITLOCACAO=D.CDITLOCACAO LEFT JOIN EQUIPAMENTO E ON E.CDEMPRESA=I.CDEMPRESA AND "
      "E.CDEQUIPAMENTO=I.CDEQUIPAMENTO LEFT JOIN ITSAIDA IT ON IT.CDEMPRESA=D.CDEMPRESA AND "
      "IT.CDLOCACAODEVOLUCAO=D.CDLOCACAODEVOLUCAO LEFT JOIN SAIDA S ON S.CDEMPRESA=IT.CDEMPRESA AND "
      "S.CDSAIDA=IT.CDSAIDA WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDDEVOLUCAOLOCACAO=:CDDEVOLUCAOLOCACAO "
      "ORDER BY D.CDLOCACAODEVOLUCAO");
  qryrenovacao_ = std::make_unique<db::Query>(con);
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
  status->setEnabled(false);
  rotulo("Status", status, 1, 6);
  QWidget* cliente = codigoBusca(*qry_, "cdcliente", this, buscaTabela(*qry_, "cliente"));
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
  duploClique(lblanterior_, "locacao", "cdlocacaoanterior");
  lblrevisao_ = new QLabel(this);
  lblrevisao_->setObjectName("lblnurevisao");
  rotulo("Nº Revisão", lblrevisao_, 4, 2)->setObjectName("lblrevisao");
  cab.grade->setColumnStretch(2, 1);
  cab.grade->setColumnStretch(5, 2);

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
        if (!qrydevolucaolocacao_->active() || qrydevolucaolocacao_->isEmpty()) return;
        reports::TfrmPrint::print(536, "where locacaodevolucao.cddevolucaolocacao=" +
                                           qrydevolucaolocacao_->field("cddevolucaolocacao").asString());
      });
    });
    l->addWidget(barra);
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
  reg.setSchemaAdapter({qry_.get(), qryit_.get(), qryitlocacaoacessorio_.get()});
  // The balances move inside the save's and the delete's own transaction.
  reg.setPassoGravacao([this](db::Transaction& tr) { ftela_->Salvar(tr); });
  // The contract as it was when the deletion started (the deletion moves the
  // dataset's cursor, which reloads `dados`).
  reg.setPassoExclusao([this](db::Transaction& tr) {
    const TLocacao& excluida = ftela_->auxiliar();
    TControllerLocacao::Excluir(tr, excluida);
    const db::Params chave{{"e", session().cdempresa()}, {"l", std::int64_t{excluida.cdlocacao}}};
    for (const char* t : {"itlocacaoacessorio", "hstitlocacao", "locacaoperiodo", "locacaodevolucao"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cditlocacao in (select cditlocacao from "
                 "itlocacao where cdempresa = :e and cdlocacao = :l)", chave);
    for (const char* t : {"itlocacao", "hstlocacao", "devolucaolocacao"})
      tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cdlocacao = :l", chave);
  });

  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("locacao", "Locação", "cd", &tela(), "edtcodigo", ds, pendente, "edtcdcliente");
    controlador().codigoinsercao = pendente;
    ds.field("cdstlocacao").setInt64(
        TGetSQL::getInt("select first 1 cdstlocacao from stlocacao where bonovo = 'S' order by cdstlocacao"));
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    ds.field("bodescontoitem").setString("N");
    ds.field("nurevisao").setInt64(0);
  };
  qry_->afterScroll = [this](db::Dataset& ds) {
    if (ds.state() == db::Dataset::State::Insert) return;
    const std::int32_t cd = codigo();
    ftela_->dados().LerTudo(cd);
    ftela_->tela().LerTudo(cd);
    abrirDetalhes();
  };
  regrasCabecalho();

  ligarAcoes([this] { actSalvarExecute(); });
  if (QAction* a = acao("actexcluir")) {
    a->disconnect();
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  // "Imprimir": the whole rental (198), then the user reports of the rental.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence("Ctrl+I"));
  imprimir->setProperty("tag", 2);
  barraRegistro()->addAction(imprimir);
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
  if (!ativo()) ativo() = this;
}

Tfrmlocacao::~Tfrmlocacao() {
  if (ativo() == this) ativo() = nullptr;
}

std::int32_t Tfrmlocacao::codigo() const {
  return qry_->active() && !qry_->isEmpty() && !nulo(*qry_, "cdlocacao") ? qry_->field("cdlocacao").asInteger() : -1;
}

std::string Tfrmlocacao::flagTipo(const char* coluna) const {
  if (nulo(*qry_, "cdtplocacao")) return {};
  return TGetSQL::getStr(std::string("select ") + coluna + " from tplocacao where cdempresa = :e and cdtplocacao = :t",
                         {{"e", session().cdempresa()}, {"t", qry_->field("cdtplocacao").asInt64()}});
}

void Tfrmlocacao::criarItens(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  qryit_->setCachedUpdates(true);
  qryit_->setParam("CDEMPRESA", session().cdempresa());
  qryit_->setParam("CDLOCACAO", std::int64_t{-1});
  qryit_->open();
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("tbrequipamento");
  criarExibir(barra);
  {
    // The item print: the contract of the focused item (524), then the user
    // reports of the items.
    QAction* item = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimiritem", "Imprimir");
    item->setProperty("tag", 2);
    barra->addAction(item);
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(item))) b->setPopupMode(QToolButton::InstantPopup);
    QAction* contrato = item->menu()->addAction("524 - Contrato");
    contrato->setObjectName("actimprimircontrato");
    addAction(contrato);
    connect(contrato, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImprimirContratoExecute(); }); });
  }
  struct Botao {
    const char* nome;
    const char* texto;
    void (Tfrmlocacao::*fazer)();
  };
  for (const Botao& b : {Botao{"actincluiritem", "Incluir", &Tfrmlocacao::NovoItem},
                         Botao{"actdevolver", "Devolver", &Tfrmlocacao::actDevolverExecute},
                         Botao{"actrenovar", "Renovar", &Tfrmlocacao::actRenovarExecute},
                         Botao{"actdesfazerrenovacao", "Desfazer Renovação", &Tfrmlocacao::actDesfazerRenovacaoExecute},
                         Botao{"actreabrir", "Reabrir", &Tfrmlocacao::actReabrirExecute}}) {
    auto* a = new QAction(QString::fromUtf8(b.texto), this);
    a->setObjectName(b.nome);
    barra->addAction(a);
    auto fazer = b.fazer;
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
  }
  // The operations on stored items: only while the rental is browsed.
  for (const Botao& b : {Botao{"acttrocar", "Trocar", &Tfrmlocacao::actTrocarExecute},
                         Botao{"actmudarstatus", "Mudar Status", &Tfrmlocacao::actMudarStatusExecute}}) {
    auto* a = new QAction(QString::fromUtf8(b.texto), this);
    a->setObjectName(b.nome);
    a->setProperty("tag", 2);
    barra->addAction(a);
    auto fazer = b.fazer;
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
  }
  // The bulk assignments of the edited rental, offered when the company keeps
  // cost centres or the chart of accounts.
  for (auto [nome, texto, flag, centro] : {std::tuple{"actaplicarplconta", "Aplicar Plano Contas", "boplconta", false},
                                           std::tuple{"actaplicarcntcusto", "Aplicar Centro Custo", "bocntcusto", true}}) {
    if (TGetSQL::getStr(std::string("select ") + flag + " from empresa where cdempresa = :e",
                        {{"e", session().cdempresa()}}) != "S")
      continue;
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setProperty("tag", 3);
    barra->addAction(a);
    const bool c = centro;
    connect(a, &QAction::triggered, this, [this, c] { ui::view::acao(this, [this, c] { AplicarConta(c); }); });
  }
  {
    auto* menu = new QMenu(barra);
    struct Correcao {
      const char* nome;
      const char* texto;
      std::function<void()> fazer;
    };
    const Correcao correcoes[] = {
        {"actalterarvlunitario", "Alterar Valor Unitário", [this] { AlterarValorItem(false); }},
        {"actalterarvltotal", "Alterar valor total", [this] { AlterarValorItem(true); }},
        {"actqtdevolvido", "Quantidade Devolvida", [this] { AlterarQuantidadeItem("qtdevolvido", "Quantidade Devolvida"); }},
        {"actqtfaturado", "Quantidade Faturada", [this] { AlterarQuantidadeItem("qtsaida", "Quantidade Faturada"); }},
        {"actqtsaldo", "Quantidade Saldo", [this] { AlterarQuantidadeItem("qtsaldo", "Quantidade saldo"); }}};
    for (const Correcao& c : correcoes) {
      auto* a = menu->addAction(QString::fromUtf8(c.texto));
      a->setObjectName(c.nome);
      a->setProperty("tag", 2);
      addAction(a);
      connect(a, &QAction::triggered, this, [this, f = c.fazer] { ui::view::acao(this, f); });
    }
    auto* alterar = new QToolButton(barra);
    alterar->setObjectName("btnalterar");
    alterar->setText("Alterar");
    alterar->setMenu(menu);
    alterar->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(alterar);
  }
  l->addWidget(barra);
  grade_ = new widgets::DataGrid(*qryit_, pagina);
  grade_->setObjectName("grditlocacao");
  grade_->setInteraction(&session().interaction());
  grade_->setFooterVisible(true);
  grade_->setMultiSelect(true);
  auto oculta = [](widgets::Column c) {
    c.visible = false;
    return c;
  };
  std::vector<widgets::Column> cols = {
      oculta(colunaLista("cdperiodicidade", "Periodicidade", "periodicidade")), oculta(coluna("dtinicio", "Dt Início")), oculta(coluna("hrinicio", "Hr Início")),
      oculta(coluna("cditlocacao", "Cód Item", true)), coluna("cddigitado", "Cód Equipamento"),
      coluna("nmequipamento", "Nome do Equipamento", true), oculta(coluna("nmmarca", "Marca", true)),
      oculta(coluna("nmmodelo", "Modelo", true)), oculta(coluna("nuserie", "Nº Série", true)),
      oculta(coluna("nupatrimonio", "Nº Patrimônio", true)), oculta(coluna("nmcor", "Cor", true)),
      oculta(coluna("nmtpvoltagem", "Voltagem", true)), coluna("nudias", "Nº Dias"),
      oculta(coluna("dtprevista", "Dt Prevista")), coluna("qtitem", "Qtd"),
      coluna("qtdevolvido", "Qt Devolvido", true), coluna("qtsaldo", "Qt Saldo", true),
      oculta(coluna("qtdevolvida", "Qtd Devolvida", true)), coluna("qtsaida", "Qt Faturado", true),
      oculta(coluna("qtsaldoequipamento", "Saldo Equipamento", true)),
      coluna("vlequipamento", "Vl Equipamento", true), oculta(coluna("vlacessorio", "Vl Acessório")),
      oculta(coluna("vlfrete", "Vl Frete")), coluna("vlcaucao", "Vl Caução"), coluna("vlunitario", "Vl Unitário"),
      oculta(coluna("vlacrescimo", "Vl Acréscimo")), coluna("vltotal", "Total"),
      coluna("vlrecebido", "Vl Recebido", true), coluna("nmstitlocacao", "Status", true),
      oculta(coluna("dtfinal", "Dt Final")), oculta(coluna("hrfinal", "Hr Final")),
      oculta(coluna("nuplconta", "Nº Plano Contas ")), oculta(coluna("nmplconta", "Nome Plano Contas", true)),
      oculta(coluna("nucntcusto", "Nº Centro Custo")), oculta(coluna("nmcntcusto", "Centro Custo", true)),
      oculta(coluna("vldesconto", "Vl Desconto")), oculta(coluna("prdesconto", "% Desconto"))};
  for (auto& c : cols) {
    if (c.field == "cddigitado" || c.field == "nupatrimonio") c.width = 110;
    if (c.field == "nmequipamento") c.width = 220;
    if (c.field == "nmstitlocacao") c.width = 130;
    if (c.readOnly) c.focusable = false;
    if (c.field.rfind("vl", 0) == 0) c.mask = "R$ ,0.00;-R$ ,0.00";
  }
  for (auto& c : cols)
    if (c.field == "qtitem" || c.field == "qtsaldo" || c.field == "vltotal" || c.field == "vlrecebido" ||
        c.field == "vlequipamento" || c.field == "qtdevolvido" || c.field == "vlacessorio" ||
        c.field == "vlcaucao" || c.field == "qtsaldoequipamento" || c.field == "vlfrete" ||
        c.field == "vlacrescimo" || c.field == "vldesconto")
      c.footer = widgets::Summary::Sum;
  grade_->setColumns(std::move(cols));
  // The status in its colour, struck out when closed (pure red); what came
  // back in green, what is still out in blue, a negative quantity in red.
  grade_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle estilo) {
    if (campo == "nmstitlocacao") {
      estilo.bold = true;
      if (!row.field("nucor").isNull()) {
        estilo.color = static_cast<unsigned>(row.field("nucor").asInt64());
        estilo.strikeOut = row.field("nucor").asInt64() == 255;
      }
      return estilo;
    }
    if (campo != "qtdevolvido" && campo != "qtsaldo") return estilo;
    const std::int64_t v = row.field(campo).isNull() ? 0 : row.field(campo).asInt64();
    if (v == 0) return estilo;
    estilo.bold = true;
    estilo.color = v < 0 ? 0x0000FFu : campo == "qtsaldo" ? 0xFF0000u : 0x008000u;
    return estilo;
  });
  l->addWidget(grade_, 3);
  // A double click opens the item's equipment; F11 on the equipment code
  // chooses several equipments, one item each.
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      if (!qry_->editing() && itemFocado() != 0 && !nulo(*qryit_, "cdequipamento"))
        abrirTabela("equipamento", qryit_->field("cdequipamento").asInt64());
    });
  });
  connect(grade_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] { BuscarNaCelula(); });
  });

  auto* detalhes = new QTabWidget(pagina);
  detalhes->setObjectName("pgcitem");
  pgcitem_ = detalhes;
  auto grade = [this, detalhes](db::Query& q, const char* nome, const char* titulo, QWidget* pagina,
                                std::vector<widgets::Column> colunas) {
    auto* g = new widgets::DataGrid(q, pagina);
    g->setObjectName(nome);
    g->setReadOnly(true);
    g->setFooterVisible(true);
    g->setColumns(std::move(colunas));
    if (pagina == detalhes) detalhes->addTab(g, QString::fromUtf8(titulo));
    return g;
  };
  auto soma = [](widgets::Column c) {
    c.footer = widgets::Summary::Sum;
    return c;
  };
  for (db::Query* q : {qrydevolucao_.get(), qryrenovacao_.get(), qryhlocacaoequipamento_.get(), qryitsaida_.get(),
                       qryperiodo_.get(), qryhstitlocacao_.get()}) {
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDITLOCACAO", std::int64_t{-1});
    q->open();
  }
  {
    auto* acessorio = new QWidget(detalhes);
    acessorio->setObjectName("tbsacessorio");
    detalhes->addTab(acessorio, QString::fromUtf8("Acessório"));
    auto* la = new QVBoxLayout(acessorio);
    auto* barraAcessorio = new QToolBar(acessorio);
    barraAcessorio->setObjectName("tbracessorio");
    for (const auto& [nome, texto, kind] : {std::tuple{"actbaixar", "Baixar", 1}, std::tuple{"actentrada", "Entrada", 2}}) {
      auto* a = new QAction(QString::fromUtf8(texto), this);
      a->setObjectName(nome);
      a->setProperty("tag", 2);
      barraAcessorio->addAction(a);
      const std::int32_t k = kind;
      connect(a, &QAction::triggered, this, [this, k] { ui::view::acao(this, [this, k] { movimentarAcessorios(k); }); });
    }
    la->addWidget(barraAcessorio);
    qryitlocacaoacessorio_->setCachedUpdates(true);
    qryitlocacaoacessorio_->setParam("CDEMPRESA", session().cdempresa());
    qryitlocacaoacessorio_->setParam("CDLOCACAO", std::int64_t{-1});
    qryitlocacaoacessorio_->open();
    qryitlocacaoacessorio_->setFilterPredicate([this](const db::Dataset& ds) {
      return !nulo(ds, "cditlocacao") && ds.field("cditlocacao").asInt64() == itemAcessorios_;
    });
    qryitlocacaoacessorio_->setFiltered(true);
    auto* g = new widgets::DataGrid(*qryitlocacaoacessorio_, acessorio);
    g->setObjectName("grditlocacaoacessorio");
    g->setInteraction(&session().interaction());
    g->setFooterVisible(true);
    widgets::Column codigoAcessorio = coluna("cddigitado", "Código");
    codigoAcessorio.width = 110;
    g->setColumns({codigoAcessorio, coluna("nmproduto", "Produto", true), soma(coluna("qtitem", "Quantidade")),
                   soma(coluna("vlitlocacaoacessorio", "Valor")),
                   coluna("nmstitlocacaoacessorio", "Status", true),
                   coluna("nmitlocacaoacessorio", "Acessório")});
    gradeAcessorio_ = g;
    // F11 on the accessory code: the product search of rentals.
    connect(g, &widgets::DataGrid::searchRequested, this, [this] { ui::view::acao(this, [this] { BuscarProduto(); }); });
    la->addWidget(g, 1);
  }
  {
    auto* pagDevolucao = new QWidget(detalhes);
    pagDevolucao->setObjectName("tbsitdevolucao");
    detalhes->addTab(pagDevolucao, QString::fromUtf8("Devolução"));
    auto* ld = new QVBoxLayout(pagDevolucao);
    auto* barraDevolucao = new QToolBar(pagDevolucao);
    barraDevolucao->setObjectName("tbritdevolucao");
    auto* imprimir = new QAction(QString::fromUtf8("536 - Devolução"), this);
    imprimir->setObjectName("actimprimirdevolucao");
    barraDevolucao->addAction(imprimir);
    connect(imprimir, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        if (!qrydevolucao_->active() || qrydevolucao_->isEmpty()) return;
        reports::TfrmPrint::print(536, "where locacaodevolucao.cdlocacaodevolucao=" +
                                           qrydevolucao_->field("cdlocacaodevolucao").asString());
      });
    });
    auto* excluir = new QAction("Excluir", this);
    excluir->setObjectName("actexcluirdevolucao");
    excluir->setVisible(false);
    barraDevolucao->addAction(excluir);
    connect(excluir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirDevolucaoExecute(); }); });
    ld->addWidget(barraDevolucao);
    ld->addWidget(grade(*qrydevolucao_, "grddevolucao", "Devolução", pagDevolucao,
                        {coluna("nusaida", "Nota Fiscal", true), coluna("nfdevolucao", "Nota Devolução", true),
                         coluna("dtentrega", "Data", true), coluna("hrentrega", "Hora", true),
                         soma(coluna("qtitem", "Quantidade", true)), coluna("vlunitario", "Valor Unitário", true),
                         soma(coluna("vltotal", "Valor Total", true)), soma(coluna("nudias", "Número de Dias", true)),
                         coluna("dsobservacao", "Observação", true)}),
                  1);
  }
  grade(*qryrenovacao_, "grdrenovacao", "Renovação", detalhes,
        {coluna("cdlocacao", "Código", true), coluna("dtinicio", "Data Início", true),
         coluna("hrinicio", "Hora Início", true), coluna("dtfinal", "Data Final", true),
         coluna("hrfinal", "Hora Final", true), coluna("nmstitlocacao", "Status", true),
         soma(coluna("qtitem", "Quantidade", true)), soma(coluna("nudias", "Número Dias", true)),
         soma(coluna("vlunitario", "Valor", true))});
  grade(*qryhlocacaoequipamento_, "grdhlocacaoequipamento", "Histórico do Equipamento", detalhes,
        {coluna("dthistorico", "Data", true), coluna("hrhistorico", "Hora", true),
         coluna("dsobservacao", "Observação", true), coluna("nmfuncionario", "Funcionário", true),
         coluna("cdequipamento", "Cod Equipamento", true), coluna("nuserie", "Número Série", true),
         coluna("nupatrimonio", "Patrimônio", true), coluna("nmtpequipamento", "Tipo", true),
         coluna("nmmarca", "Marca", true), coluna("nmmodelo", "Modelo", true)});
  grade(*qryitsaida_, "grditsaida", "Nota Fiscal", detalhes,
        {coluna("nusaida", "Nota Fiscal", true), coluna("dtemissao", "Emissão", true),
         soma(coluna("vltotal", "Valor", true))});
  grade(*qryperiodo_, "grdperiodo", "Período", detalhes,
        {coluna("dtemissao", "Emissão", true), coluna("dtinicio", "Início", true),
         coluna("dtprevista", "Prevista", true), soma(coluna("nudias", "Nº Dias", true)),
         coluna("qtitem", "Quantidade", true), soma(coluna("vllocacao", "Valor Locação", true)),
         soma(coluna("vlequipamento", "Valor Equipamento", true))});
  grade(*qryhstitlocacao_, "grdhstitlocacao", "Histórico do Status", detalhes,
        {coluna("nmstitlocacao", "Status", true), coluna("nmusuario", "Usuário", true),
         coluna("nmcomputador", "Computador", true), coluna("tsinclusao", "Data", true),
         coluna("dsjustificativa", "Justificativa", true)});
  l->addWidget(detalhes, 2);
  // A double click on a row of the item's tabs opens what it names.
  auto abrirPor = [this](const char* nome, db::Query& q, const char* tabela, const char* campoCodigo) {
    auto* g = findChild<widgets::DataGrid*>(nome);
    if (!g) return;
    connect(g, &widgets::DataGrid::rowActivated, this, [this, &q, tabela, campoCodigo](db::Bookmark) {
      ui::view::acao(this, [this, &q, tabela, campoCodigo] {
        if (q.active() && !q.isEmpty() && !nulo(q, campoCodigo)) abrirTabela(tabela, q.field(campoCodigo).asInt64());
      });
    });
  };
  abrirPor("grditlocacaoacessorio", *qryitlocacaoacessorio_, "produto", "cdproduto");
  abrirPor("grdrenovacao", *qryrenovacao_, "locacao", "cdlocacao");
  abrirPor("grditsaida", *qryitsaida_, "saida", "cdsaida");
  abrirPor("grddevolucao", *qrydevolucao_, "saida", "cdsaida");
}

void Tfrmlocacao::abrirDetalhes() {
  const std::int32_t cd = codigo();
  if (!qryit_->hasPendingChanges() && !qryitlocacaoacessorio_->hasPendingChanges()) {
    qryitlocacaoacessorio_->close();
    qryitlocacaoacessorio_->setParam("CDLOCACAO", std::int64_t{cd});
    qryitlocacaoacessorio_->open();
    qryit_->close();
    qryit_->setParam("CDLOCACAO", std::int64_t{cd});
    qryit_->open();
  }
  for (db::Query* q : {qrydevolucaolocacao_.get(), qryhstlocacao_.get()}) {
    q->close();
    q->setParam("CDLOCACAO", std::int64_t{cd});
    q->open();
  }
  AbrirContatos();
  ConfigurarTipoLocacao();
  mostrarTotais();
}

bool Tfrmlocacao::podeTrocar() const {
  if (!qry_->active() || qry_->isEmpty() || nulo(*qry_, "cdstlocacao")) return false;
  TLocacao l;
  l.cdstlocacao = qry_->field("cdstlocacao").asInteger();
  return l.BoTrocar();
}

void Tfrmlocacao::AbrirContatos() {
  qryitcontcliente_->close();
  qryitcontcliente_->setParam("CDCLIENTE", nulo(*qry_, "cdcliente") ? std::int64_t{-1} : qry_->field("cdcliente").asInt64());
  qryitcontcliente_->open();
}

void Tfrmlocacao::actExcluirDevolucaoExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0 || !qrydevolucao_->active() || qrydevolucao_->isEmpty()) return;
  const std::int32_t devolucao = qrydevolucao_->field("cdlocacaodevolucao").asInteger();
  TControllerItLocacao::ExcluirDevolucao(foco, devolucao);
  reabrir();
  qryit_->locate("cditlocacao", std::int64_t{foco});
}

void Tfrmlocacao::movimentarAcessorios(std::int32_t tpmovimento) {
  if (!qryitlocacaoacessorio_->active() || qryitlocacaoacessorio_->isEmpty() || qry_->editing()) return;
  if (TfrmBaixaRequisicao::ProcessarRequisicao(codigo(), tpmovimento, this)) reabrir();
}

void Tfrmlocacao::actBaixarExecute() { movimentarAcessorios(TControllerBaixaRequisicao::kBaixa); }
void Tfrmlocacao::actEntradaExecute() { movimentarAcessorios(TControllerBaixaRequisicao::kEntrada); }

void Tfrmlocacao::regrasItens() {
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    db::SuspendHandlers pausa(ds, kRegrasItem);
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditlocacao").setInt64(persistence::TGerar::GerarCodigo("itlocacao"));
    if (!nulo(*qry_, "cdlocacao")) ds.field("cdlocacao").setInt64(qry_->field("cdlocacao").asInt64());
    const std::int64_t novo =
        TGetSQL::getInt("select first 1 cdstitlocacao from stitlocacao where bonovo = 'S' order by cdstitlocacao");
    ds.field("cdstitlocacao").setInt64(novo);
    ds.field("nmstitlocacao").setString(
        TGetSQL::getStr("select nmstitlocacao from stitlocacao where cdstitlocacao = :s", {{"s", novo}}));
    for (const char* c : {"vlequipamento", "vlacessorio", "vlfrete", "vlcaucao", "vlunitario", "vlacrescimo",
                          "vlrecebido", "vltotal"})
      ds.field(c).setCurrency({});
    ds.field("qtitem").setInt64(1);
    ds.field("qtsaldo").setInt64(1);
    ds.field("qtdevolvido").setInt64(0);
    ds.field("qtsaida").setInt64(0);
    const std::string dias = flagTipo("nudias");
    const std::int64_t nd = dias.empty() ? 0 : core::parseInt64(dias);
    ds.field("nudias").setDouble(nd > 0 ? static_cast<double>(nd) : 1.0);
    const core::DateTime agora = session().serverTimestamp();
    ds.field("dtinicio").setDate(nulo(*qry_, "dtemissao") ? core::Date(agora) : qry_->field("dtemissao").asDate());
    ds.field("hrinicio").setValue(core::Time(agora));
  };
  qryit_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdequipamento"))
      throw core::ValidationError("código do equipamento é um campo obrigatório.", "cddigitado");
    if (ds.field("qtitem").asInt64() == 0) throw core::ValidationError("Quantidade é um campo obrigatório.", "qtitem");
    if (ds.field("nudias").asDouble() == 0)
      throw core::ValidationError("Número de dias não pode ser igual a zero.", "nudias");
    ui::TRegistro::set_update(ds);
  };
  qryit_->afterPost = [this](db::Dataset&) { RecalcularTotais(); };
  qryit_->afterDelete = [this](db::Dataset&) { RecalcularTotais(); };
  // The item's own discount: a percentage gives the value, a value the
  // percentage (above the item's total it is refused while its column shows).
  qryit_->onValidate("prdesconto", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    const core::Currency total = nulo(*qryit_, "vltotal") ? core::Currency() : qryit_->field("vltotal").asCurrency();
    qryit_->field("vldesconto").setCurrency(total.times((f.isNull() ? 0 : f.asDouble()) / 100.0));
  }, kRegrasItem);
  qryit_->onValidate("vldesconto", [this](db::Field& f) {
    const core::Currency vl = f.isNull() ? core::Currency() : f.asCurrency();
    const core::Currency total = nulo(*qryit_, "vltotal") ? core::Currency() : qryit_->field("vltotal").asCurrency();
    const bool mostrada = colunaVisivel("vldesconto");
    if (mostrada && vl > total)
      throw core::ValidationError(
          "Valor do desconto não pode ser maior do que o valor total do item.\rAltere o valor para poder continuar.",
          "vldesconto");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    if (total.isZero()) {
      if (!nulo(*qryit_, "prdesconto") && qryit_->field("prdesconto").asDouble() != 0)
        qryit_->field("prdesconto").setDouble(0);
    } else if (mostrada) {
      const double pr = vl.toDouble() * 100.0 / total.toDouble();
      if (nulo(*qryit_, "prdesconto") || qryit_->field("prdesconto").asDouble() != pr)
        qryit_->field("prdesconto").setDouble(pr);
    }
  }, kRegrasItem);
  qryit_->afterScroll = [this](db::Dataset& ds) {
    const std::int64_t it = ds.isEmpty() || nulo(ds, "cditlocacao") ? -1 : ds.field("cditlocacao").asInt64();
    for (db::Query* q : {qrydevolucao_.get(), qryrenovacao_.get(), qryhlocacaoequipamento_.get(), qryitsaida_.get(),
                         qryperiodo_.get(), qryhstitlocacao_.get()}) {
      q->close();
      q->setParam("CDITLOCACAO", it);
      q->open();
    }
    itemAcessorios_ = it;
    qryitlocacaoacessorio_->setFilterPredicate(qryitlocacaoacessorio_->filterPredicate());
    if (pgcitem_) {
      // "Renovação" only for an item with renewals; the accessories take its place in front.
      const bool renovacoes = !qryrenovacao_->isEmpty();
      const int indice = pgcitem_->indexOf(findChild<QWidget*>("grdrenovacao"));
      const bool ativa = pgcitem_->currentIndex() == indice;
      pgcitem_->setTabVisible(indice, renovacoes);
      if (ativa && !renovacoes) {
        const int acessorio = pgcitem_->indexOf(findChild<QWidget*>("tbsacessorio"));
        pgcitem_->setCurrentIndex(pgcitem_->isTabVisible(acessorio) ? acessorio
                                                                    : pgcitem_->indexOf(findChild<QWidget*>("tbsitdevolucao")));
      }
    }
    const bool edicao = qry_->editing();
    if (edicao) {
      if (QAction* a = findChild<QAction*>("actreabrir")) a->setVisible(false);
      return;
    }
    TItLocacao foco;
    foco.cdstitlocacao = ds.isEmpty() ? 0 : ds.field("cdstitlocacao").asInteger();
    if (QAction* a = findChild<QAction*>("actdevolver")) a->setVisible(!ds.isEmpty() && foco.PodeDevolver());
    if (QAction* a = findChild<QAction*>("actrenovar")) a->setVisible(!ds.isEmpty() && foco.podeRenovar());
    if (QAction* a = findChild<QAction*>("actreabrir")) a->setVisible(!ds.isEmpty() && foco.cdstitlocacao == 4);
    if (QAction* a = findChild<QAction*>("actdesfazerrenovacao"))
      a->setVisible(!ds.isEmpty() && foco.cdstitlocacao == 9);
    regraExcluirDevolucao();
  };
  qrydevolucao_->afterScroll = [this](db::Dataset&) { regraExcluirDevolucao(); };
  auto precoUnitario = [this]() {
    if (nulo(*qryit_, "cdequipamento")) return;
    const core::Currency v = TControllerItLocacao::ObterPrecoLocacao(
        qryit_->field("cdequipamento").asInteger(), 1, qryit_->field("nudias").asDouble());
    qryit_->field("vlunitario").setCurrency(v);
  };
  qryit_->onValidate("cddigitado", [this, precoUnitario](db::Field& f) {
    if (f.isNull() || f.asString().empty()) {
      for (const char* c : {"cdequipamento", "nmequipamento", "nupatrimonio"}) qryit_->field(c).setNull();
      qryit_->field("vlequipamento").setCurrency({});
      qryit_->field("vlunitarioequipamento").setCurrency({});
      return;
    }
    const std::string texto = f.asString();
    const std::int32_t cd = TControllerEquipamento::CodigoEquipamentoDigitado(texto);
    masterdata::TEquipamento e;
    if (cd == 0 || !e.Select(session().cdempresa(), cd))
      throw core::ValidationError("Codigo do Equipamento " + texto + " inexistente.", "cddigitado");
    if (e.cdtpequipamento == 0)
      throw core::ValidationError("Não está preenchido o tipo no Equipamento " + texto + ".", "cddigitado");
    const std::int32_t item = qryit_->field("cditlocacao").asInteger();
    const std::int32_t saldo = ftela_->SaldoDisponivel(item, cd);
    if (saldo == 0) throw core::ValidationError("Equipamento " + texto + " está com o saldo zerado.", "cddigitado");
    if (saldo < 0)
      throw core::ValidationError("Equipamento " + texto + " está com o saldo negativo (" + std::to_string(saldo) + ").",
                                  "cddigitado");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("cdequipamento").setInt64(cd);
    qryit_->field("nmequipamento").setString(e.nmequipamento);
    qryit_->field("nupatrimonio").setString(e.nupatrimonio);
    qryit_->field("nuserie").setString(e.nuserie);
    qryit_->field("vlequipamento").setCurrency(e.vlequipamento * qryit_->field("qtitem").asInt64());
    qryit_->field("vlunitarioequipamento").setCurrency(e.vlequipamento);
    precoUnitario();
    const bool diaria = flagTipo("bodiaria") == "S";
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), qryit_->field("vlunitario").asCurrency(),
        qryit_->field("nudias").asDouble(), diaria));
  });
  qryit_->onValidate("qtitem", [this](db::Field& f) {
    const std::int64_t q = f.isNull() ? 0 : f.asInt64();
    if (q == 0) throw core::ValidationError("Quantidade é um campo obrigatório.", "qtitem");
    if (q < 0) throw core::ValidationError("Quantidade ñão pode ser negativo.", "qtitem");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    if (nulo(*qryit_, "cdequipamento")) {
      qryit_->field("qtsaldo").setInt64(q);
      return;
    }
    const std::int32_t cd = qryit_->field("cdequipamento").asInteger();
    // A saved item may take the balance plus the units it holds as stored.
    const std::int32_t saldo = ftela_->SaldoDisponivel(qryit_->field("cditlocacao").asInteger(), cd);
    if (q > saldo)
      throw core::ValidationError("Equipamento possui saldo (" + std::to_string(saldo) + ") " +
                                      "insuficiente para ser locado.\r" + "Selecione outro equipamento para continuar.",
                                  "qtitem");
    qryit_->field("qtsaldo").setInt64(q);
    const core::Currency vl = TGetSQL::getCurr(
        "select vlequipamento from equipamento where cdempresa = :e and cdequipamento = :c",
        {{"e", session().cdempresa()}, {"c", cd}});
    qryit_->field("vlunitarioequipamento").setCurrency(vl);
    qryit_->field("vlequipamento").setCurrency(vl * q);
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(q), qryit_->field("vlunitario").asCurrency(), qryit_->field("nudias").asDouble(),
        flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  qryit_->onValidate("nudias", [this, precoUnitario](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Nº de dias não pode ser negativo.", "nudias");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    precoUnitario();
    const std::string inicial = flagTipo("nudiainicial");
    if (!nulo(*qryit_, "dtinicio"))
      qryit_->field("dtprevista").setDate(TControllerLocacao::ObterDtPrevista(
          qryit_->field("dtinicio").asDate(), f.isNull() ? 0 : f.asDouble(),
          inicial.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(inicial))));
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), qryit_->field("vlunitario").asCurrency(),
        f.isNull() ? 0 : f.asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  // A new start moves the expected end by the item's days and the type's offset.
  qryit_->onValidate("dtinicio", [this](db::Field& f) {
    if (f.isNull()) return;
    const std::string inicial = flagTipo("nudiainicial");
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("dtprevista").setDate(TControllerLocacao::ObterDtPrevista(
        f.asDate(), nulo(*qryit_, "nudias") ? 0 : qryit_->field("nudias").asDouble(),
        inicial.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(inicial))));
  }, kRegrasItem);
  qryit_->onValidate("vlunitario", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("vltotal").setCurrency(TControllerLocacao::ObterVlTotalItem(
        static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()), f.isNull() ? core::Currency() : f.asCurrency(),
        qryit_->field("nudias").asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
  qryit_->onValidate("nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qryit_, "", true, true); },
                     kRegrasItem);
  qryit_->onValidate("nuplconta", [this](db::Field& f) { ui::ValidarNuplconta(f, *qryit_, 0, "", true); },
                     kRegrasItem);
  qryit_->onValidate("vltotal", [this](db::Field& f) {
    db::SuspendHandlers pausa(*qryit_, kRegrasItem);
    qryit_->field("vlunitario").setCurrency(TControllerLocacao::ObterVlUnitarioItem(
        f.isNull() ? core::Currency() : f.asCurrency(), static_cast<std::int32_t>(qryit_->field("qtitem").asInt64()),
        qryit_->field("nudias").asDouble(), flagTipo("bodiaria") == "S"));
  }, kRegrasItem);
}

void Tfrmlocacao::regraExcluirDevolucao() {
  QAction* a = findChild<QAction*>("actexcluirdevolucao");
  if (!a) return;
  bool pode = !qry_->editing() && qryit_->active() && !qryit_->isEmpty() && qrydevolucao_->active() &&
              !qrydevolucao_->isEmpty();
  if (pode) {
    TItLocacao foco;
    foco.cdstitlocacao = qryit_->field("cdstitlocacao").asInteger();
    pode = foco.PodeExcluirDevolucao() && nulo(*qrydevolucao_, "nusaida");
  }
  a->setVisible(pode);
}

void Tfrmlocacao::regrasAcessorios() {
  db::Query& a = *qryitlocacaoacessorio_;
  a.beforeInsert = [this](db::Dataset&) {
    if (qryit_->state() == db::Dataset::State::Insert) qryit_->post();
    if (itemFocado() == 0) throw core::ValidationError("código do equipamento é um campo obrigatório.", "cddigitado");
  };
  a.onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditlocacaoacessorio").setInt64(persistence::TGerar::GerarCodigo("itlocacaoacessorio"));
    ds.field("cditlocacao").setInt64(itemFocado());
    if (!nulo(*qry_, "cdlocacao")) ds.field("cdlocacao").setInt64(qry_->field("cdlocacao").asInt64());
    ds.field("qtitem").setInt64(1);
    const std::int64_t novo = TGetSQL::getInt(
        "select first 1 cdstitlocacaoacessorio from stitlocacaoacessorio where bonovo = 'S' order by "
        "cdstitlocacaoacessorio");
    ds.field("cdstitlocacaoacessorio").setInt64(novo);
    ds.field("nmstitlocacaoacessorio").setString(TGetSQL::getStr(
        "select nmstitlocacaoacessorio from stitlocacaoacessorio where cdstitlocacaoacessorio = :s", {{"s", novo}}));
    ds.field("vlitlocacaoacessorio").setCurrency({});
  };
  a.beforePost = [this](db::Dataset& ds) {
    if (flagTipo("bonmacessorio") != "S" && nulo(ds, "cdproduto"))
      throw core::ValidationError("produto é um campo obrigatório.", "cddigitado");
    ui::TRegistro::set_update(ds);
  };
  a.onValidate("cddigitado", [this](db::Field& f) {
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
    const std::string texto = core::trimBlanks(f.asString());
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(texto);
    if (cd == 0) return;
    db::Query p(session().confire());
    p.setSql("select p.nmproduto, p.vlvenda, p.qtestoque, t.boestoque from produto p left join tpproduto t on "
             "t.cdempresa = p.cdempresa and t.cdtpproduto = p.cdtpproduto where p.cdempresa = :e and p.cdproduto = :p");
    p.setParam("e", session().cdempresa());
    p.setParam("p", std::int64_t{cd});
    p.open();
    if (p.isEmpty()) return;
    const double estoque = p.field("qtestoque").isNull() ? 0 : p.field("qtestoque").asDouble();
    if (p.field("boestoque").asString() == "S" && estoque <= 0)
      throw core::ValidationError("Produto " + texto + " com estoque " + app::formatNumber("########0.000", estoque) +
                                      ".\r" + "Digite um produto que tenha o estoque acima de zero para continuar",
                                  "cddigitado");
    db::Dataset& ds = *qryitlocacaoacessorio_;
    ds.field("nmproduto").setString(p.field("nmproduto").asString());
    ds.field("cdproduto").setInt64(cd);
    ds.field("vlitlocacaoacessorio").setCurrency(p.field("vlvenda").isNull() ? core::Currency()
                                                                           : p.field("vlvenda").asCurrency());
  });
  // An item that goes takes its accessories with it.
  qryit_->beforeDelete = [this](db::Dataset& ds) {
    const std::int64_t it = nulo(ds, "cditlocacao") ? -1 : ds.field("cditlocacao").asInt64();
    db::Query& acessorios = *qryitlocacaoacessorio_;
    acessorios.checkBrowseMode();
    const std::int64_t antes = itemAcessorios_;
    itemAcessorios_ = it;
    acessorios.setFilterPredicate(acessorios.filterPredicate());
    while (!acessorios.isEmpty()) {
      acessorios.first();
      acessorios.deleteRecord();
    }
    itemAcessorios_ = antes;
    acessorios.setFilterPredicate(acessorios.filterPredicate());
  };
}

void Tfrmlocacao::criarExibir(QToolBar* barra) {
  auto* exibir = new QMenu(QString::fromUtf8("Exibir"), this);
  for (const auto& [nome, texto, colunas] : kExibir) {
    QAction* a = exibir->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    a->setCheckable(true);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, a](bool) {
      AplicarExibicao(a->objectName().toStdString());
      ui::view::acao(this, [this, a] {
        app::TSessao* s = app::TSessao::instance();
        if (!s) return;
        s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
        app::view::SalvarAcaoMarcada(this, a, s->usuario);
      });
    });
  }
  auto* b = new QToolButton(barra);
  b->setText(QString::fromUtf8("Exibir"));
  b->setObjectName("btnexibir");
  b->setMenu(exibir);
  b->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(b);
}

void Tfrmlocacao::AplicarExibicao(const std::string& opcao) {
  for (const auto& [nome, texto, colunas] : kExibir) {
    if (!opcao.empty() && opcao != nome) continue;
    const QAction* a = findChild<QAction*>(QString::fromUtf8(nome));
    if (!a) continue;
    for (const char* c : colunas) grade_->setColumnVisible(c, a->isChecked());
  }
}

void Tfrmlocacao::AplicarConta(bool centroCusto) {
  if (!qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  const std::string nu = centroCusto ? ui::pesquisas().Pesquisar("cntcusto", 0) : ui::pesquisas().Pesquisar("plconta", 1);
  if (core::trimBlanks(nu).empty()) return;
  qryit_->checkBrowseMode();
  for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
    qryit_->edit();
    qryit_->field(centroCusto ? "nucntcusto" : "nuplconta").setString(nu);
    qryit_->post();
  }
}

void Tfrmlocacao::actImprimirContratoExecute() {
  if (qry_->editing() || itemFocado() == 0) return;
  if (qryit_->field("qtitem").asInt64() == 0)
    throw core::ValidationError("Quantidade de itens não pode ser igual a zero.");
  if (qryit_->field("vlunitario").asCurrency() == core::Currency() && flagTipo("bovlunitariozerado") != "S")
    throw core::ValidationError("Valor Unitário não pode ser igual a zero.");
  const std::int32_t item = itemFocado();
  reports::TfrmPrint::print(524, "where itlocacao.cdempresa=" + std::to_string(session().cdempresa()) + " " +
                                     "and itlocacao.cdITlocacao=" + std::to_string(item));
  if (TControllerItLocacao::AlterarAbertoParaContrato(item, qry_->field("dtemissao").asDate())) reabrir();
}

void Tfrmlocacao::NovoItem() {
  if (!qry_->editing()) return;
  if (qry_->state() == db::Dataset::State::Insert) {
    qry_->post();
    qry_->edit();
  }
  qryit_->checkBrowseMode();
  qryit_->append();
  if (grade_) grade_->setFocus();
}

void Tfrmlocacao::RecalcularTotais() {
  if (recalculando_ || !qry_->active() || qry_->isEmpty()) return;
  recalculando_ = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{recalculando_};
  db::SuspendHandlers cabecalho(*qry_, kRegrasCabecalho);
  db::SuspendHandlers itens(*qryit_, kRegrasItem);
  TLocacao& t = ftela_->tela();
  t.Select(*qry_);
  {
    db::DatasetPositionGuard guarda(*qryit_);
    t.ItLocacao.Ler(*qryit_);
  }
  t.CalcularTotal();
  if (!qry_->editing()) qry_->edit();
  qry_->field("vltotal").setCurrency(t.vltotal);
  qry_->field("vlequipamento").setCurrency(t.vlequipamento);
  qry_->field("vlrecebido").setCurrency(t.vlrecebido);
  qry_->field("vldesconto").setCurrency(t.vldesconto);
  // The discount each item takes of the header's, written back to its row.
  if (qryit_->active() && !qryit_->isEmpty()) {
    db::DatasetPositionGuard guarda(*qryit_);
    std::size_t i = 0;
    for (qryit_->first(); !qryit_->eof() && i < t.ItLocacao.items.size(); qryit_->next(), ++i) {
      const TItLocacao& it = *t.ItLocacao.items[i];
      const core::Currency vl = nulo(*qryit_, "vldesconto") ? core::Currency() : qryit_->field("vldesconto").asCurrency();
      const double pr = nulo(*qryit_, "prdesconto") ? 0 : qryit_->field("prdesconto").asDouble();
      if (vl == it.vldesconto && pr == it.prdesconto) continue;
      qryit_->edit();
      qryit_->field("vldesconto").setCurrency(it.vldesconto);
      qryit_->field("prdesconto").setDouble(it.prdesconto);
      qryit_->post();
    }
  }
  mostrarTotais();
}

void Tfrmlocacao::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qry_->editing()) {
    if (nulo(*qry_, "cdtplocacao"))
      throw core::ValidationError("tipo de locação é um campo obrigatório.", "cbxcdtplocacao");
    if (nulo(*qry_, "cdcliente")) throw core::ValidationError("cliente é um campo obrigatório.", "edtcdcliente");
    qryit_->checkBrowseMode();
    RecalcularTotais();
    TLocacao& t = ftela_->tela();
    t.Select(*qry_);
    t.ItLocacao.Ler(*qryit_);
    ftela_->CopiarObjetoAuxiliar();
  }
  if (!controlador().Salvar(true)) return;
  const std::int32_t cd = codigo();
  ftela_->dados().LerTudo(cd);
  ftela_->tela().LerTudo(cd);
  if (ftela_->tela().GerarNumeroRevisao()) {
    ftela_->GerarJsonRevisao();
    Abrir(cd);
  }
  edtcodigo()->setFocus();
}

void Tfrmlocacao::actExcluirExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  ftela_->VerificarSeExisteNotaFatura();
  ftela_->CopiarObjetoAuxiliar();
  controlador().Excluir();
}

std::vector<std::int32_t> Tfrmlocacao::itensSelecionados() const {
  std::vector<std::int32_t> itens;
  if (!qryit_->active() || qryit_->isEmpty()) return itens;
  db::DatasetPositionGuard guarda(*qryit_);
  for (db::Bookmark b : grade_->selectedBookmarks())
    if (qryit_->gotoBookmark(b)) itens.push_back(qryit_->field("cditlocacao").asInteger());
  return itens;
}

std::int32_t Tfrmlocacao::itemFocado() const {
  if (!qryit_->active() || qryit_->isEmpty() || nulo(*qryit_, "cditlocacao")) return 0;
  return qryit_->field("cditlocacao").asInteger();
}

void Tfrmlocacao::actMudarStatusExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  ui::TParametroMudardePara p;
  p.tabela = "stitlocacao";
  p.codigo = qryit_->field("cdstitlocacao").asInt64();
  const std::int64_t status = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  if (status == 0) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(foco);
  for (std::int32_t it : itens)
    if (!TControllerItLocacao::MudarStatus(it, static_cast<std::int32_t>(status), p.dsjustificativa)) return;
  reabrir();
}

void Tfrmlocacao::actTrocarExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0 || !podeTrocar()) return;
  if (!TControllerItLocacao::TrocarEquipamento(foco)) return;
  TControllerLocacao::CalcularTotal(codigo());
  reabrir();
}

void Tfrmlocacao::AlterarQuantidadeItem(const char* campo, const char* titulo) {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  int qt = qryit_->field(campo).asInteger();
  if (!ui::view::Tfrmviewdialogoquantidade::AlterarQuantidade(titulo, qt)) return;
  if (TControllerItLocacao::AlterarQuantidade(foco, campo, qt)) reabrir();
}

void Tfrmlocacao::AlterarValorItem(bool total) {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  const core::Currency atual = qryit_->field(total ? "vltotal" : "vlunitario").asCurrency();
  const auto texto = session().interaction().askText("Alterar valor da locação", "Valor", false);
  if (!texto || core::trimBlanks(*texto).empty()) return;
  core::Currency valor = atual;
  try {
    valor = core::Currency::parse(core::trimBlanks(*texto));
  } catch (const std::invalid_argument&) {
    throw core::ValidationError("Valor inválido: " + *texto);
  }
  const bool diaria = flagTipo("bodiaria") == "S";
  const bool feito = total ? TControllerItLocacao::AlterarValorTotal(foco, valor, diaria)
                           : TControllerItLocacao::AlterarValorUnitario(foco, valor, diaria);
  if (feito) reabrir();
}

void Tfrmlocacao::reabrir() {
  const std::int32_t cd = codigo();
  if (cd > 0) Abrir(cd);
}

void Tfrmlocacao::actImprimirExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const core::Date emissao = qry_->field("dtemissao").asDate();
  const std::string empresa = "where locacao.cdempresa=" + std::to_string(session().cdempresa()) + " ";
  std::vector<std::int32_t> itens = itensSelecionados();
  if (!itens.empty()) {
    std::string codigos;
    for (std::int32_t it : itens) codigos += (codigos.empty() ? "" : ",") + std::to_string(it);
    reports::TfrmPrint::print(198, empresa + "and itlocacao.cditlocacao in (" + codigos + ")");
  } else {
    const TLocacao& t = ftela_->tela();
    if (!t.ItLocacao.dtprevistapreenchida())
      throw core::ValidationError("A data prevista não está preenchida nos itens.");
    reports::TfrmPrint::print(198, empresa + "and locacao.cdlocacao=" + std::to_string(codigo()));
    for (const auto& it : t.ItLocacao.items) itens.push_back(it->cditlocacao);
  }
  for (std::int32_t it : itens) TControllerItLocacao::AlterarAbertoParaContrato(it, emissao);
  reabrir();
}

void Tfrmlocacao::actDevolverExecute() {
  if (qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  TlocacaodevolucaoList devolucoes;
  if (!TfrmdlglocacaoDevolucao::DialogoDevolucao(flagTipo("bodiaria") == "S", flagTipo("bovlunitariozerado") == "S",
                                                 flagTipo("bodiamenos") == "S", devolucoes, itens, this))
    return;
  // The stored state first: a print that fails leaves the screen showing it.
  reabrir();
  if (!devolucoes.empty()) {
    std::string codigos;
    for (const auto& d : devolucoes.items) codigos += (codigos.empty() ? "" : ",") + std::to_string(d->cdlocacaodevolucao);
    reports::TfrmPrint::print(536, "where locacaodevolucao.cdlocacaodevolucao in (" + codigos + ")");
  }
}

void Tfrmlocacao::actRenovarExecute() {
  if (qry_->editing()) return;
  const std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) return;
  const auto dias = session().interaction().askText("Renovar", "Informe o número de dias", false);
  if (!dias || dias->empty()) return;
  const double d = static_cast<double>(core::parseInt64(*dias));
  if (d <= 0) return;
  const std::string diaria = flagTipo("bodiaria");
  for (std::int32_t it : itens) TControllerItLocacao::renovar(diaria, it, qry_->field("dtemissao").asDate(), d);
  reabrir();
}

void Tfrmlocacao::actDesfazerRenovacaoExecute() {
  if (qry_->editing()) return;
  const std::vector<std::int32_t> itens = itensSelecionados();
  for (std::int32_t it : itens) TControllerItLocacao::DesfazerRenovacao(it);
  if (!itens.empty()) reabrir();
}

void Tfrmlocacao::actReabrirExecute() {
  if (qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  for (std::int32_t it : itens) TControllerItLocacao::Reabrir(it);
  reabrir();
}

void Tfrmlocacao::actCopiarExecute() {
  if (qry_->editing() || codigo() <= 0) return;
  const std::int32_t nova = TControllerLocacao::Copiar(codigo());
  if (nova != 0) Abrir(nova);
}

void Tfrmlocacao::regrasCabecalho() {
  // The customer and the co-responsible customer: one that exists, in a status
  // that takes documents, of the customer type the rental type asks for.
  auto cliente = [this](const char* nome, const char* objeto) {
    return [this, nome, objeto](db::Field& f) {
      if (f.isNull()) {
        qry_->field(nome).setNull();
        return;
      }
      db::Query c(session().confire());
      c.setSql("select c.nmcliente, c.cdtpcliente, c.cdstcliente, s.nmstcliente, s.bogerarinfo from cliente c left "
               "join stcliente s on s.cdempresa = c.cdempresa and s.cdstcliente = c.cdstcliente where c.cdempresa = :e "
               "and c.cdcliente = :c");
      c.setParam("e", session().cdempresa());
      c.setParam("c", f.asInt64());
      c.open();
      if (c.isEmpty()) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Cliente", objeto);
      if (!c.field("cdstcliente").isNull() && c.field("bogerarinfo").asString() != "S")
        throw core::ValidationError("Cliente está no status " + c.field("nmstcliente").asString() + "\r" +
                                        "que não permite ser inserido no " + "Locação" + ".",
                                    objeto);
      const std::string tipo = flagTipo("cdtpcliente");
      if (!tipo.empty() && tipo != "0") {
        if (c.field("cdtpcliente").isNull())
          throw core::ValidationError("O tipo de cliente não foi preenchido.\rFavor preencher para poder continuar.",
                                      objeto);
        if (c.field("cdtpcliente").asString() != tipo)
          throw core::ValidationError("O tipo de cliente não é permitido para o tipo de locação selecionada.", objeto);
      }
      qry_->field(nome).setString(c.field("nmcliente").asString());
    };
  };
  qry_->onValidate("cdcliente", cliente("nmcliente", "edtcdcliente"), kRegrasCabecalho);
  qry_->onChange("cdcliente", [this](db::Field&) { AbrirContatos(); }, kRegrasCabecalho);
  qry_->onValidate("cdclientecoresponsavel", cliente("nmclientecoresponsavel", "edtcdclientecoresponsavel"),
                   kRegrasCabecalho);
  qry_->onValidate("cdoperador", [this](db::Field& f) {
    if (f.isNull()) {
      qry_->field("nmoperador").setNull();
      return;
    }
    db::Query c(session().confire());
    c.setSql("select nmfuncionario from funcionario where cdempresa = :e and cdfuncionario = :f");
    c.setParam("e", session().cdempresa());
    c.setParam("f", f.asInt64());
    c.open();
    if (c.isEmpty()) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela funcionário", "edtcdoperador");
    qry_->field("nmoperador").setString(c.field("nmfuncionario").asString());
  }, kRegrasCabecalho);
  // The collection type brings its payment means.
  qry_->onChange("cdtpcobranca", [this](db::Field& f) {
    if (f.isNull()) return;
    const std::int64_t tpag = TGetSQL::getInt("select cdtpag from tpcobranca where cdempresa = :e and cdtpcobranca = :c",
                                              {{"e", session().cdempresa()}, {"c", f.asInt64()}});
    if (tpag > 0) qry_->field("cdtpag").setInt64(tpag);
  }, kRegrasCabecalho);
  qry_->onChange("cdtplocacao", [this](db::Field&) { ConfigurarTipoLocacao(); }, kRegrasCabecalho);
  // The header discount is spread over the items by its percentage of what the
  // items total; a typed value gives the percentage.
  qry_->onValidate("prdesconto", [this](db::Field& f) {
    const double pr = f.isNull() ? 0 : f.asDouble();
    if (pr < 0 || pr > 100) throw core::ValidationError("% Desconto deve estar entre 0 e 100.", "edtprdesconto");
    {
      db::SuspendHandlers pausa(*qry_, kRegrasCabecalho);
      qry_->field("vldesconto").setCurrency(baseDesconto().times(pr / 100.0));
    }
    RecalcularTotais();
  }, kRegrasCabecalho);
  qry_->onValidate("vldesconto", [this](db::Field& f) {
    const core::Currency vl = f.isNull() ? core::Currency() : f.asCurrency();
    const core::Currency base = baseDesconto();
    if (vl < core::Currency()) throw core::ValidationError("Valor do desconto não pode ser negativo.", "edtvldesconto");
    if (!base.isZero() && vl > base)
      throw core::ValidationError("Valor do desconto não pode ser maior do que o valor total da locação.", "edtvldesconto");
    {
      db::SuspendHandlers pausa(*qry_, kRegrasCabecalho);
      qry_->field("prdesconto").setDouble(base.isZero() ? 0.0 : vl.toDouble() * 100.0 / base.toDouble());
    }
    // Refused (the value as it was) when there is nothing to spread it over.
    RecalcularTotais();
  }, kRegrasCabecalho);
  // Discounts typed on the items: the header's boxes give way to the item columns.
  qry_->onChange("bodescontoitem", [this](db::Field& f) {
    if (f.asString() == "S")
      for (const char* opcao : {"actexibirvldesconto", "actexibirprdesconto"})
        if (QAction* a = findChild<QAction*>(opcao); a && !a->isChecked()) {
          a->setChecked(true);
          AplicarExibicao(opcao);
        }
    mostrarTotais();
    RecalcularTotais();
  }, kRegrasCabecalho);
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"})
    qry_->onValidate(fone, [](db::Field& f) { ui::TRegistro::check_numero_telefone(f); }, kRegrasCabecalho);
  qry_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdcliente")) throw core::ValidationError("Código do cliente é um campo obrigatório.", "edtcdcliente");
    ui::TRegistro::set_update(ds);
  };
}

core::Currency Tfrmlocacao::baseDesconto() {
  core::Currency soma;
  if (!qryit_->active()) return soma;
  if (qryit_->editing()) qryit_->post();
  db::DatasetPositionGuard guarda(*qryit_);
  for (qryit_->first(); !qryit_->eof(); qryit_->next())
    if (!nulo(*qryit_, "vltotal")) soma += qryit_->field("vltotal").asCurrency();
  return soma;
}

bool Tfrmlocacao::colunaVisivel(const char* campo) const {
  for (const auto& c : grade_->columns())
    if (c.key() == campo) return c.visible;
  return false;
}

void Tfrmlocacao::duploClique(QWidget* w, std::string tabela, std::string campoCodigo) {
  aoEvento(w, [this, tabela, campoCodigo](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this, &tabela, &campoCodigo] {
      if (qry_->active() && !qry_->isEmpty() && !nulo(*qry_, campoCodigo.c_str()))
        abrirTabela(tabela, qry_->field(campoCodigo).asInt64());
    });
    return true;
  });
}

void Tfrmlocacao::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  if (qry_->editing() || codigo <= 0) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

void Tfrmlocacao::criarObraOutros(QTabWidget* pgc) {
  auto pagina = [pgc](const char* nome, const char* titulo) {
    auto* p = new QWidget(pgc);
    p->setObjectName(nome);
    pgc->addTab(p, QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(p);
    Grade g{new QGridLayout(), p};
    l->addLayout(g.g);
    l->addStretch(1);
    return g;
  };
  Grade obra = pagina("tbsenderecoobra", "Endereço Obra");
  QWidget* o = obra.dono;
  obra.par("CEP", mascaraCep(*qry_, "nucep", o));
  obra.par("Cx Postal", campo(*qry_, "nucxpostal", o));
  obra.par("Endereço", campo(*qry_, "dsendereco", o), 2);
  obra.par("Número", campo(*qry_, "dsnumero", o));
  obra.par("Complemento", campo(*qry_, "dscomplemento", o));
  obra.par("Bairro", campo(*qry_, "nmbairro", o), 2);
  obra.par("UF", lookup(*qry_, "cduf", "uf", o, "sguf"));
  obra.par("Cidade", cidadeDoEstado(*qry_, "cduf", lookup(*qry_, "cdmunicipio", "municipio", o)));
  for (const char* fone : {"nufone1", "nufone2", "nufone3"}) obra.par("Fone", mascaraFone(*qry_, fone, o));
  obra.par("Fax", mascaraFone(*qry_, "nufax", o));
  obra.par("Contato", campo(*qry_, "nmcontato", o), 2);

  Grade outros = pagina("tbsoutros", "Outros");
  QWidget* p = outros.dono;
  // Boxes that share one caption: the code with its name, the two lists of
  // the deliverer of which the rental type shows one.
  auto juntos = [p](const char* nome, std::vector<QWidget*> ws) {
    auto* w = new QWidget(p);
    w->setObjectName(nome);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) {
      x->setParent(w);
      l->addWidget(x, x->isEnabled() ? 0 : 1);
    }
    return w;
  };
  QWidget* entregue = lookup(*qry_, "cdfuncionarioentregue", "funcionario", p, {}, "cbxcdfuncionarioentregue");
  std::vector<QWidget*> entregues{entregue};
  controles_["entregue"] = entregue;
  // The types that take the deliverer among the users list only employees who are users.
  if (persistence::hasDtmmain()) {
    auto* c = new widgets::DbLookupCombo(*qry_, "cdfuncionarioentregue",
                                         persistence::dtmmain().RetornarDataSourceTabela("funcionariousuario"),
                                         "cdfuncionario", "nmfuncionario", p);
    c->setObjectName("cbxcdfuncionarioentregueusuario");
    entregues.push_back(c);
    controles_["entregueusuario"] = c;
  }
  QWidget* caixaEntregue = juntos("pnlentregue", entregues);
  outros.par("Entregue", caixaEntregue);
  controles_["caixaentregue"] = caixaEntregue;
  QWidget* recebido = lookup(*qry_, "cdfuncionario", "funcionario", p, {}, "cbxcdfuncionario");
  outros.par("Recebido", recebido);
  controles_["recebido"] = recebido;
  outros.par("NF Devolução", new EditNumeroNota(*qry_, "nunfdevolucao", p));
  outros.par("NF Saída", new EditNumeroNota(*qry_, "nunfsaida", p));
  auto codigoNome = [&](const char* codigoCampo, const char* nomeCampo, const char* tabela, const char* objeto) {
    QWidget* cd = codigoBusca(*qry_, codigoCampo, p, [this, tabela, codigoCampo] { buscarPessoa(tabela, codigoCampo); });
    cd->setObjectName(objeto);
    cd->setMaximumWidth(160);
    QWidget* nm = campo(*qry_, nomeCampo, p, false);
    nm->setEnabled(false);
    return juntos((std::string("pnl") + codigoCampo).c_str(), {cd, nm});
  };
  QWidget* operador = codigoNome("cdoperador", "nmoperador", "funcionario", "edtcdoperador");
  outros.par("Operador", operador, 2);
  controles_["operador"] = operador;
  outros.par("Tipo Pagamento", lookup(*qry_, "cdtpag", "tpag", p));
  outros.par("Tipo Cobranca", lookup(*qry_, "cdtpcobranca", "tpcobranca", p));
  QWidget* representante = lookup(*qry_, "cdrepresentante", "representante", p);
  outros.par("Representante", representante);
  controles_["representante"] = representante;
  QWidget* coresp = codigoNome("cdclientecoresponsavel", "nmclientecoresponsavel", "cliente", "edtcdclientecoresponsavel");
  outros.par("Cliente Co-Responsável", coresp, 2);
  for (QLabel* l : p->findChildren<QLabel*>())
    if (l->buddy() == coresp) {
      l->setObjectName("lblclientecoresponsavel");
      duploClique(l, "cliente", "cdclientecoresponsavel");
    }
}

void Tfrmlocacao::buscarPessoa(const std::string& tabela, const char* campoCodigo) {
  if (!qry_->editing()) return;
  const std::int64_t cd = ui::PesquisarTabela(tabela);
  if (cd == 0) return;
  qry_->field(campoCodigo).setInt64(cd);
}

void Tfrmlocacao::criarTotais() {
  auto* barra = new QWidget(this);
  barra->setObjectName("pnltotais");
  auto* g = new QHBoxLayout(barra);
  g->setContentsMargins(0, 0, 0, 0);
  auto valor = [&](const char* texto, const char* campoValor) {
    g->addWidget(new QLabel(QString::fromUtf8(texto), barra));
    auto* l = new QLabel(barra);
    l->setObjectName(QString("lbl") + campoValor);
    l->setMinimumWidth(90);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    g->addWidget(l);
    totais_[campoValor] = l;
  };
  valor("Recebido", "vlrecebido");
  valor("Total", "vltotal");
  valor("Equipamento", "vlequipamento");
  g->addSpacing(12);
  QWidget* pr = campo(*qry_, "prdesconto", barra);
  pr->setObjectName("edtprdesconto");
  pr->setMaximumWidth(80);
  QWidget* vl = campo(*qry_, "vldesconto", barra);
  vl->setObjectName("edtvldesconto");
  vl->setMaximumWidth(110);
  for (auto [texto, w] : {std::pair{"% Desconto", pr}, std::pair{"Valor Desconto", vl}}) {
    auto* l = new QLabel(QString::fromUtf8(texto), barra);
    l->setBuddy(w);
    g->addWidget(l);
    g->addWidget(w);
  }
  controles_["prdesconto"] = pr;
  controles_["vldesconto"] = vl;
  QWidget* porItem = marca(*qry_, "bodescontoitem", "Desconto por item", barra);
  porItem->setObjectName("chkbodescontoitem");
  g->addWidget(porItem);
  g->addStretch(1);
  raiz()->addWidget(barra);
}

void Tfrmlocacao::mostrarTotais() {
  const bool ha = qry_->active() && !qry_->isEmpty();
  for (auto& [nome, l] : totais_) {
    const core::Currency v = ha && !nulo(*qry_, nome.c_str()) ? qry_->field(nome).asCurrency() : core::Currency();
    l->setText(QString::fromStdString("$ " + app::formatNumber("###,##0.00", v)));
  }
  const std::int64_t anterior = ha && !nulo(*qry_, "cdlocacaoanterior") ? qry_->field("cdlocacaoanterior").asInt64() : 0;
  lblanterior_->setText(QString::number(anterior));
  mostrarCampo(lblanterior_, anterior > 0);
  lblrevisao_->setText(QString::number(ha && !nulo(*qry_, "nurevisao") ? qry_->field("nurevisao").asInt64() : 0));
  const bool porItem = ha && qry_->field("bodescontoitem").asString() == "S";
  controles_["prdesconto"]->setEnabled(!porItem);
  controles_["vldesconto"]->setEnabled(!porItem);
}

void Tfrmlocacao::ConfigurarTipoLocacao() {
  std::map<std::string, bool> f;
  const char* flags[] = {"booperador", "boentregue", "borecebido", "borepresentante", "bousuarioentregue",
                         "bonurevisao", "boperiodicidade", "boacessorio", "bonmacessorio"};
  if (!nulo(*qry_, "cdtplocacao")) {
    db::Query q(session().confire());
    q.setSql("select * from tplocacao where cdempresa = :e and cdtplocacao = :t");
    q.setParam("e", session().cdempresa());
    q.setParam("t", qry_->field("cdtplocacao").asInt64());
    q.open();
    if (!q.isEmpty())
      for (const char* c : flags) f[c] = q.field(c).asString() == "S";
  }
  mostrarCampo(controles_["operador"], f["booperador"]);
  mostrarCampo(controles_["caixaentregue"], f["boentregue"]);
  QWidget* usuario = controles_["entregueusuario"];
  mostrarCampo(controles_["entregue"], !usuario || !f["bousuarioentregue"]);
  if (usuario) mostrarCampo(usuario, f["bousuarioentregue"]);
  mostrarCampo(controles_["recebido"], f["borecebido"]);
  mostrarCampo(controles_["representante"], f["borepresentante"]);
  mostrarCampo(lblrevisao_, f["bonurevisao"]);
  if (QAction* a = findChild<QAction*>("actrevisao")) a->setVisible(f["bonurevisao"]);
  grade_->setColumnVisible("cdperiodicidade", f["boperiodicidade"]);
  if (pgcitem_) {
    pgcitem_->setTabVisible(pgcitem_->indexOf(findChild<QWidget*>("tbsacessorio")), f["boacessorio"]);
    const bool nome = f["bonmacessorio"];
    for (const char* c : {"cddigitado", "nmproduto", "qtitem", "vlitlocacaoacessorio", "nmstitlocacaoacessorio"})
      gradeAcessorio_->setColumnVisible(c, !nome);
    gradeAcessorio_->setColumnVisible("nmitlocacaoacessorio", nome);
    if (QWidget* b = findChild<QWidget*>("tbracessorio")) b->setVisible(!nome);
  }
}

void Tfrmlocacao::actArquivosExecute() {
  if (codigo() <= 0) return;
  ui::view::Tfrmdlgarquivo::Executar("locacao", std::to_string(codigo()), "", "arquivo");
}

void Tfrmlocacao::actGerarNotaExecute() {
  if (qry_->editing() || codigo() <= 0 || !documentosLocacao().gerarNota) return;
  documentosLocacao().gerarNota(codigo());
}

void Tfrmlocacao::actMudarStatusLocacaoExecute() {
  if (qry_->editing() || codigo() <= 0) return;
  ui::TParametroMudardePara p;
  p.tabela = "stlocacao";
  p.codigo = nulo(*qry_, "cdstlocacao") ? 0 : qry_->field("cdstlocacao").asInt64();
  const std::int64_t status = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  if (status == 0) return;
  if (TControllerLocacao::MudarStatus(codigo(), static_cast<std::int32_t>(status), p.dsjustificativa)) reabrir();
}

void Tfrmlocacao::actRevisaoExecute() {
  if (codigo() <= 0) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "locacaorevisao";
  r.codigo = codigo();
  r.nmcodigo = "cdlocacao";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

void Tfrmlocacao::actInserirContatoExecute() {
  if (!qry_->editing()) return;
  if (nulo(*qry_, "cdcliente")) throw core::ValidationError("Preencha o cliente antes de inserir um contato.", "edtcdcliente");
  std::string novo;
  if (!ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", qry_->field("cdcliente").asString(), novo, true,
                                    false) ||
      core::trimBlanks(novo).empty())
    return;
  AbrirContatos();
  qry_->field("cditcontcliente").setInt64(core::parseInt64(novo));
}

std::string Tfrmlocacao::colunaAtual(const widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& c = g.columns();
  return i.isValid() && static_cast<std::size_t>(i.column()) < c.size() ? c[static_cast<std::size_t>(i.column())].field
                                                                        : std::string();
}

void Tfrmlocacao::BuscarNaCelula() {
  if (!qry_->editing() || !qryit_->active()) return;
  // An empty grid has no cell yet: its first item starts at the code.
  const std::string c = qryit_->isEmpty() ? "cddigitado" : colunaAtual(*grade_);
  if (c == "cddigitado") return BuscarEquipamentos();
  if (c != "nucntcusto" && c != "nuplconta") return;
  const bool centro = c == "nucntcusto";
  const std::string nu = centro ? ui::pesquisas().Pesquisar("cntcusto", 0) : ui::pesquisas().Pesquisar("plconta", 1);
  if (core::trimBlanks(nu).empty() || qryit_->isEmpty()) return;
  if (!qryit_->editing()) qryit_->edit();
  qryit_->field(c).setString(nu);
}

void Tfrmlocacao::BuscarProduto() {
  if (!qry_->editing() || colunaAtual(*gradeAcessorio_) != "cddigitado") return;
  const std::int64_t cd = ui::pesquisas().Localizar("produto", false, "locacao");
  if (cd == 0) return;
  db::Query& a = *qryitlocacaoacessorio_;
  if (a.isEmpty()) a.append();
  else if (!a.editing()) a.edit();
  a.field("cddigitado").setString(std::to_string(cd));
}

void Tfrmlocacao::BuscarEquipamentos() {
  if (!qry_->editing()) return;
  const std::string escolhidos = ui::pesquisas().LocalizarMultiSelect("equipamento", false, "locacao");
  bool primeiro = true;
  for (const std::string& linha : core::split(escolhidos, '\n')) {
    const std::string t = core::trimBlanks(linha);
    if (t.empty()) continue;
    masterdata::TEquipamento e;
    if (!e.Select(session().cdempresa(), static_cast<std::int32_t>(core::parseInt64(t)))) continue;
    // The typed text resolves patrimony first, then serial, then code.
    const std::string digitado = !core::trimBlanks(e.nupatrimonio).empty() ? e.nupatrimonio
                                 : !core::trimBlanks(e.nuserie).empty()    ? e.nuserie
                                                                           : t;
    // The row being typed takes the first equipment when it has none yet.
    const bool vazia = qryit_->active() && !qryit_->isEmpty() && qryit_->editing() && nulo(*qryit_, "cdequipamento");
    if (!(primeiro && vazia)) NovoItem();
    primeiro = false;
    qryit_->field("cddigitado").setString(digitado);
    qryit_->post();
  }
}

bool Tfrmlocacao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmlocacao::aoMostrar() {
  controlador().set_readonly_dados(true);
  // The user's checks of the options came back with the rights; the user's
  // layout of the items grid after them, once, and kept as columns move.
  AplicarExibicao({});
  if (!layoutAplicado_) {
    layoutAplicado_ = true;
    // The store keeps nothing of its own and outlives the grid, whose last
    // change is saved as the grid goes.
    static ui::TControllerCxGrid layouts;
    if (app::TSessao* s = app::TSessao::instance()) s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
    grade_->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmlocacao", "tbvitlocacao"});
    ui::view::acao(this, [this] {
      grade_->restoreLayout();
      ConfigurarTipoLocacao();
    });
  }
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Locação"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::services::view
