/*
 * Builds the invoice form and joins it to the rest of the program. The constructor hands the
 * controller a set of callbacks, creates the pages and grids over the controller's queries and
 * then connects the actions, which need those widgets. The grids edit the controller's datasets
 * directly, while the controller moves focus, columns and locks through the callbacks. Column
 * layouts live in layouts_, which the grids must release before it is destroyed. registerForms()
 * installs the factories, openers and hooks through which other modules reach the form; several of
 * them rely on ativo() to find the open one.
 */
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/types/view/faturamento_tpsaida.h"
#include "invoicing/invoices/view/consulta_saida.h"
#include "invoicing/invoices/controller/consulta_saida.h"
#include "invoicing/invoices/controller/gerar_saida.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/series/model/serie.h"
#include "masterdata/reference/model/tabela1.h"
#include "sales/orders/controller/documentos_pedido.h"
#include "sales/orders/controller/managerpedido.h"
#include "invoicing/invoices/controller/saida_novoordserv.h"
#include "invoicing/invoices/controller/saida_novoittransporte.h"
#include "services/orders/orm/ordserv.h"
#include "services/rental/controller/locacao.h"
#include "core/datetime.h"
#include "session/classe/abertura.h"
#include <QApplication>

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QSplitter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "core/text.h"

#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "reports/print/classe/print.h"
#include "ui/search/controller/localizar_saida.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_saida.h"
#include "invoicing/invoices/controller/documentos_eletronicos.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/exibircampos.h"
#include "persistence/rotina/retornasql.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_orcamento.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::invoicing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// The item columns that stay editable on an authorised invoice (their tag 1):
// what the document does not carry or what a correction may still change.
const std::set<std::string>& colunasTag1() {
  // travarItens() looks up lower-cased field names here, so an entry must be written in lower case
  // to be found.
  static const std::set<std::string> c{"dsinfadicional", "nuplconta", "nucntcusto", "cdorcamento", "nupedido",
                                       "cdordproducao", "nulote"};
  return c;
}

// The item columns that start hidden; the "Exibir" menu shows them.
const std::vector<std::pair<const char*, const char*>>& colunasOcultas() {
  // criarItens() appends these after the visible columns and takes their captions from here. A
  // field added to this list can be shown by the column chooser even when no "Exibir" action names
  // it.
  static const std::vector<std::pair<const char*, const char*>> c{
      {"vlbasecofins", "Base COFINS"}, {"borecuperacofins", "Recupera COFINS"}, {"bodifalajuste", "Ajuste Difal"},
      {"vlbasedifal", "Base Difal"}, {"pfcpufdest", "% Fundo Comb Probreza"}, {"vfcpufdest", "FCP UF Destino"},
      {"vldifal", "DIFAL"}, {"picmsinterpart", "% Partilha ICMS Interestadual"}, {"vicmsufremet", "ICMS UF Remetente"},
      {"vicmsufdest", "ICMS UF Destino"}, {"vfcp", "Vl FCP"}, {"pfcp", "% FCP"}, {"vbcfcp", "Base FCP"},
      {"vfcpst", "Vl FCP ST"}, {"pfcpst", "% FCP ST"}, {"vbcfcpst", "Base FCP ST"},
      {"bobaseicmsajuste", "Ajuste Base ICMS"}, {"borecuperaicms", "Recupera ICMS"}, {"boicmsajuste", "Ajuste ICMS"},
      {"cdmodbcicms", "Mod BC ICMS"}, {"borecuperaajusteicms", "Recupera ICMS CIAPI"},
      {"cdmotdesicms", "Motivo Desoneração ICMS"}, {"vicmsdeson", "ICMS Desoneração"},
      {"cdmodbcsticms", "Mod BC ICMS ST"}, {"vbcstret", "BC do ICMS ST retido na UF remetente"}, {"pst", "% ST"},
      {"vicmssubstituto", "ICMS próprio do Substituto"}, {"vicmsstret", "ICMS ST retido na UF remetente"},
      {"vlbaseipi", "Base IPI"}, {"vlbasepis", "Base PIS"}, {"vlcusto", "Vl Custo"},
      {"cdordproducao", "Ord Produção"}, {"cdordcompra", "Ordem Compra"},
      {"nucstibscbs", "CST IBS/CBS"}, {"nucclasstrib", "Classificação Tributária"}, {"vbcibscbs", "Base IBS/CBS"},
      {"pibsuf", "% IBS UF"}, {"vibsuf", "IBS UF"}, {"pibsmun", "% IBS Município"}, {"vibsmun", "IBS Município"},
      {"predaliq", "% Redução Alíquota"}, {"pcbs", "% CBS"}, {"vcbs", "CBS"},
      {"cdunidadetributavel", "Un Tributável"}, {"cdunidadecomercial", "Un Comercial"},
      {"qtcomercial", "Qtd Comercial"}, {"vlcomercial", "Vl Comercial"},
      {"cdspedc197ajuste", "Código Ajuste ICMS"}, {"alicmsajuste", "% ICMS Ajuste"},
      {"vlicmsajuste", "ICMS Ajuste"}, {"vlbaseicmsajuste", "Base ICMS Ajuste"},
      {"boicmscreditoajuste", "Crédito ICMS Ajuste"}, {"cdlocacao", "Locação"},
      {"cdequipamento", "Cód Equipamento"}, {"nmequipamento", "Equipamento"}};
  return c;
}

// The column-visibility actions of the item grid's "Exibir" menu: the
// sub-menu (none: the menu itself), the action, its caption and its columns.
struct Exibicao {
  const char* menu;
  const char* acao;
  const char* texto;
  std::vector<const char*> campos;
};
const std::vector<Exibicao>& exibicoes() {
  static const std::vector<Exibicao> e{
      {"COFINS", "actexibircofins", "COFINS (Todos)", {"vlcofins", "vlbasecofins", "alcofins", "nustcofins", "borecuperacofins"}},
      {"COFINS", "actexibirvlcofins", "Vl COFINS", {"vlcofins"}},
      {"COFINS", "actexibirvlbasecofins", "Vl Base COFINS", {"vlbasecofins"}},
      {"COFINS", "actexibiralcofins", "% COFINS", {"alcofins"}},
      {"COFINS", "actexibirnustcofins", "Situação Tributária COFINS", {"nustcofins"}},
      {"COFINS", "actexibirborecuperacofins", "Recupera COFINS", {"borecuperacofins"}},
      {"Difal", "actexibirdifal", "Difal",
       {"bodifalajuste", "vlbasedifal", "pfcpufdest", "vfcpufdest", "vldifal", "picmsinterpart", "vicmsufremet",
        "vicmsufdest"}},
      {"Difal", "actexibirFCP", "Fundo de Combate a Pobreza", {"vfcp", "pfcp", "vbcfcp"}},
      {"Difal", "actexibirFCPST", "Fundo de Combate a Pobreza Subst. Tributária", {"vfcpst", "pfcpst", "vbcfcpst"}},
      {"ICMS", "actexibiricms", "ICMS (Todos)",
       {"nusticms", "vlicms", "vlbaseicms", "alicms", "bobaseicmsajuste", "borecuperaicms", "alicmsred", "boicmsajuste",
        "cdmodbcicms", "borecuperaajusteicms"}},
      {"ICMS", "actexibiralicms", "% ICMS", {"alicms"}},
      {"ICMS", "actexibiralicmsred", "% Redução BC ICMS", {"alicmsred"}},
      {"ICMS", "actexibirboicmsajuste", "Ajuste ICMS", {"boicmsajuste"}},
      {"ICMS", "actexibirbobaseicmsajuste", "Ajuste Base ICMS", {"bobaseicmsajuste"}},
      {"ICMS", "actexibircdmodbcicms", "Mod BC ICMS", {"cdmodbcicms"}},
      {"ICMS", "actexibirvlicms", "ICMS", {"vlicms"}},
      {"ICMS", "actexibirvlbaseicms", "Base ICMS", {"vlbaseicms"}},
      {"ICMS", "actexibirnusticms", "ST ICMS", {"nusticms"}},
      {"ICMS", "actexibirborecuperaicms", "Recupera ICMS", {"borecuperaicms"}},
      {"ICMS", "actexibirDesoneracaoICMS", "Desoneração ICMS", {"cdmotdesicms", "vicmsdeson"}},
      {"ICMS", "actexibiricmssubtrib", "ICMS Subst. Tributária (Todos)",
       {"vlicmssubtrib", "vlbaseicmssubtrib", "alicmssubtrib", "cdmodbcsticms", "prmrgvladicionadoicmssubtrib"}},
      {"ICMS", "actexibirICMSSubTribRet", "ICMS Sub Tribut Retido", {"vbcstret", "pst", "vicmssubstituto", "vicmsstret"}},
      {"IPI", "actexibiripi", "IPI (Todos)", {"vlipi", "vlbaseipi", "alipi", "nustipi"}},
      {"PIS", "actexibirpis", "PIS (Todos)", {"vlpis", "vlbasepis", "alpis", "nustpis"}},
      {nullptr, "actexibircdorcamento", "Orçamento", {"cdorcamento"}},
      {"Produto", "actexibirnucest", "CEST", {"nucest"}},
      {"Produto", "actexibirnuclfiscal", "NCM", {"nuclfiscal"}},
      {"Produto", "actexibirorigem", "Origem", {"cdorigem"}},
      {"Produto", "actexibirunidade", "Unidade", {"nmunidade"}},
      {nullptr, "actexibirvlcusto", "Vl Custo", {"vlcusto"}},
      {nullptr, "actexibirprdesconto", "% Desconto", {"prdesconto"}},
      {nullptr, "actexibirvldesconto", "Vl Desconto", {"vldesconto"}},
      {nullptr, "actexibirirrf", "IRRF (todos)", {"alirrf", "vlirrf", "vlbaseirrf"}}};
  return e;
}

// The name is the grid's prefix joined to the field, so `vltotal` of grid "tbv" is "tbvvltotal".
// The visibility and mask callbacks build the same text to address a column, so the prefix must
// match the one they use.
widgets::Column nomeada(widgets::Column c, const char* grade) {
  c.name = std::string(grade) + c.field;
  return c;
}

QLabel* rotulo(const char* texto, const char* nome, QWidget* pai) {
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  if (nome) l->setObjectName(nome);
  return l;
}

// The headings of the side grids' columns, which would otherwise show the
// columns' own names.
const char* tituloDaColuna(const std::string& campo) {
  // Searched from the top, so the first entry for a field gives its heading. A field not listed
  // gets an empty heading, and the same heading serves each grid that shows the field.
  static const std::pair<const char*, const char*> kTitulos[] = {
      {"nuduplicata", "Número"},        {"nuautpagto", "Número"},      {"dsparcela", "Parcela"},
      {"dtvencimento", "Vencimento"},   {"vlduplicata", "Valor"},      {"vlautpagto", "Valor"},
      {"vlsaldo", "Saldo"},             {"cdtpcobranca", "Tipo Cobrança"}, {"nuplconta", "Plano de Contas"},
      {"cdtpag", "Tipo de Pagamento"},
      {"nucntcusto", "Centro Custo"},   {"cdfornecedor", "Cód Fornecedor"}, {"nulote", "Número Lote"},
      {"qtitem", "Quantidade"},         {"cdtpcomissao", "Tipo Comissão"}, {"prcomissao", "% Comissão"},
      {"cduf", "UF Origem do Combustível"}, {"porig", "% Origem do Combustível"}, {"nudocumento", "Documento"},
      {"nuchavenfe", "Chave NFE"},      {"bodigitarchave", "Digitar a Chave"}, {"nmtpsaidaxml", "Tipo"},
      {"tsinclusao", "Inclusão"},       {"cdtpc111", "Tipo"},          {"nuprocesso", "Nº Processo"},
      {"cdefd0450", "Código"},          {"nmefd0450", "Informação Complementar"}, {"dscomplemento", "Complemento"},
      {"nseqevento", "Nº Evento"},      {"nuprotocolo", "Nº Protocolo"}, {"tsemissao", "Emissão"},
      {"dscartacorrecao", "Carta Correção"}};
  for (const auto& [c, t] : kTitulos)
    if (campo == c) return t;
  return "";
}

}  // namespace

// Gives a reference to the pointer, so the constructor and destructor can assign it through the
// call. It is null while no form is open, which callers must test.
Tfrmsaida*& Tfrmsaida::ativo() {
  static Tfrmsaida* f = nullptr;
  return f;
}

Tfrmsaida::Tfrmsaida(QWidget* owner) : RecordFormWindow(owner, "frmsaida", TControllerFrmSaida::kExibe) {
  // The controller knows no widgets: it asks for focus, pages, column visibility, masks and locks
  // through these callbacks. They capture `this`, and the controller that holds them is a member
  // of the form.
  TelaSaida ts;
  ts.focar = [this](db::Dataset& ds, const std::string& c) { focar(ds, c); };
  ts.mostrarPagina = [this](const std::string& p) { mostrarPagina(p); };
  ts.colunaItem = [this](const std::string& c, bool v) { colunaItem(c, v); };
  ts.colunaTitulo = [this](const std::string& c, bool v) {
    // The controller is created before criarCampos() makes the grids, so the callbacks test the
    // pointer and do nothing until the grid exists.
    if (grdduplicata_) grdduplicata_->setColumnVisible("grdduplicata" + c, v);
    if (grdautpagto_) grdautpagto_->setColumnVisible("grdautpagto" + c, v);
  };
  ts.colunaReferenciada = [this](const std::string& c, bool v) {
    if (grdreferenciada_) grdreferenciada_->setColumnVisible("tbvreferenciada" + c, v);
  };
  ts.formatoItem = [this](const std::string& c, const std::string& f) {
    if (tbv_) tbv_->setColumnMask(std::string("tbv") + c, f);
  };
  ts.travarItens = [this](bool t) { travarItens(t); };
  // Must precede criarCampos(), which binds each field and grid to the controller's queries. The
  // same holds for layouts_, which the item and related-document grids receive as their store.
  regras_ = std::make_unique<TControllerFrmSaida>(std::move(ts));
  layouts_ = std::make_unique<ui::TControllerCxGrid>();
  criarCampos();
  // The record controller works on the same header query as the fields. ligar() below obtains it
  // through controlador(), so it has to exist by then.
  ui::TRegistro& reg = criarControlador("saida", TControllerFrmSaida::kExibe, "A", regras_->qry(), true);
  reg.setControleNome("cbxcdtpsaida");
  ligar();
  regras_->ligar(reg, tela());
  registrarUso(this);
  concluir();
  resize(1180, 760);
  // The first form open is the one others reach through ativo(); a second one does not replace it.
  if (!ativo()) ativo() = this;
}

Tfrmsaida::~Tfrmsaida() {
  // Only the form that holds the place clears it, so closing another one leaves the pointer valid.
  if (ativo() == this) ativo() = nullptr;
  // The grid keeps its layout while the store is still here.
  for (widgets::DataGrid* g : grdconsulta_) {
    g->saveLayout();
    // Members are destroyed before the child widgets, so layouts_ goes first. Detaching the store
    // here keeps a grid from using it after that.
    g->setLayoutStore(nullptr, widgets::LayoutKey{});
  }
  if (tbv_) {
    tbv_->saveLayout();
    tbv_->setLayoutStore(nullptr, widgets::LayoutKey{});
  }
}

bool Tfrmsaida::Abrir(std::int32_t cdsaida) { return regras_->Abrir(cdsaida); }

void Tfrmsaida::aoMostrar() {
  // Layouts are restored before the ticked actions are applied, so a ticked action shows its
  // columns even where the stored layout hides them.
  if (tbv_) tbv_->restoreLayout();
  for (widgets::DataGrid* g : grdconsulta_) g->restoreLayout();
  // The ticked "Exibir" actions the user left (restored with the form's
  // rights) show their columns again.
  for (const Exibicao& e : exibicoes())
    if (QAction* a = findChild<QAction*>(e.acao); a && a->isChecked()) exibir(*a, false);
  // With no invoice yet the actions follow the empty form (the NF-e menu's
  // settings among them).
  platform::db::Query& q = regras_->qry();
  // A form that is being edited or already shows an invoice is left alone. The query's active
  // state is tested before isEmpty(), which is only asked of an open query.
  if (!q.editing() && (!q.active() || q.isEmpty())) regras_->regrasAcoes();
}

namespace {

// The application's style with half its room beside a tab's caption.
class AbasJustas : public QProxyStyle {
 public:
  // A new style is created by name because QProxyStyle takes ownership of the style it is given;
  // handing it the application's own would tie that one's life to this tab bar.
  AbasJustas() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  // Only the horizontal room of a tab is changed, by integer division: 24 becomes 12 and 25
  // becomes 12 as well. Other measures pass through unchanged.
  int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override {
    const int v = QProxyStyle::pixelMetric(m, o, w);
    return m == PM_TabBarTabHSpace ? v / 2 : v;
  }
};

}  // namespace

// ================================================================ layout

void Tfrmsaida::criarCampos() {
  db::Query& q = regras_->qry();
  const Cabecalho cab = criarCabecalho(TControllerFrmSaida::kExibe);
  QGridLayout* g = cab.grade;
  int linha = 1;
  // `linha` is captured by reference, so a pair lands on the row current at the call: caption in
  // `col`, field in the next column. par("Tipo", w, 2) fills columns 2 and 3 of that row.
  auto par = [&](const char* texto, QWidget* w, int col) {
    g->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, col);
    g->addWidget(w, linha, col + 1);
    widgets::installFocusColors(w);
  };
  par("Tipo", lookup(q, "cdtpsaida", "tpsaida", this, {}, "cbxcdtpsaida"), 2);
  // par() leaves its caption unnamed, so it is fetched back from its cell. This works only before
  // `linha` moves on, and the column must be the one passed to par().
  g->itemAtPosition(linha, 2)->widget()->setObjectName("lblcdtpsaida");
  par("Emissão", dataEdit(q, "dtemissao", this), 4);
  g->itemAtPosition(linha, 5)->widget()->setObjectName("edtdtemissao");
  // The hours of the issue and of the exit beside their dates.
  par("Hora", campo(q, "hremissao", this, false), 6);
  g->itemAtPosition(linha, 6)->widget()->setObjectName("lblhremissao");
  g->itemAtPosition(linha, 7)->widget()->setObjectName("edthremissao");
  g->itemAtPosition(linha, 7)->widget()->setMaximumWidth(100);
  ++linha;
  QLabel* destinatario = rotulo("&Cliente", "lbldestinatario", this);
  g->addWidget(destinatario, linha, 0);
  QWidget* cli = codigoBusca(q, "cdcliente", this, buscaTabela(q, "cliente"));
  // The names follow "edt" or "cbx" plus the field, which is how focar() finds the widget of a
  // field the rules complain about.
  cli->setObjectName("edtcdcliente");
  destinatario->setBuddy(cli);  // the caption's "&" is its Alt key, not a character shown
  g->addWidget(cli, linha, 1);
  // The supplier's box takes the very cell of the customer's and starts hidden, so the row has one
  // party box visible at the start.
  QWidget* forn = codigoBusca(q, "cdfornecedor", this, buscaTabela(q, "fornecedor"));
  forn->setObjectName("edtcdfornecedor");
  forn->setVisible(false);
  g->addWidget(forn, linha, 1);
  QWidget* nome = campo(q, "rzsocialc", this, false);
  nome->setObjectName("txtrzsocialc");
  // The name belongs to the chosen party and is shown only; being disabled it also stays out of
  // the tab order.
  nome->setEnabled(false);
  g->addWidget(nome, linha, 2, 1, 2);
  par("Saída", dataEdit(q, "dtsaida", this), 4);
  g->itemAtPosition(linha, 4)->widget()->setObjectName("lbldtsaida");
  g->itemAtPosition(linha, 5)->widget()->setObjectName("edtdtsaida");
  par("Hora", campo(q, "hrsaida", this, false), 6);
  g->itemAtPosition(linha, 6)->widget()->setObjectName("lblhrsaida");
  g->itemAtPosition(linha, 7)->widget()->setObjectName("edthrsaida");
  g->itemAtPosition(linha, 7)->widget()->setMaximumWidth(100);
  ++linha;
  // Named before par() places it, since par() returns nothing to name afterwards.
  QWidget* cfop = codigoBusca(q, "cdcfop", this, buscaTabela(q, "cfop"));
  cfop->setObjectName("edtcdcfop");
  par("CFOP", cfop, 0);
  par("Cnd Pagto", lookup(q, "cdcondpagto", "condpagto", this, {}, "cbxcdcondpagto"), 2);
  g->itemAtPosition(linha, 2)->widget()->setObjectName("lblcdcondpagto");
  par("Finalidade", lookup(q, "cdnfefinalidade", "nfefinalidade", this, {}, "cbxcdnfefinalidade"), 4);
  ++linha;
  // The operation's nature as the document states it (the CFOP's name unless typed).
  {
    auto* rotuloNatureza = rotulo("Natureza Operação", "lbldsnaturezaoperacao", this);
    QWidget* natureza = campo(q, "dsnaturezaoperacao", this);
    natureza->setObjectName("edtdsnaturezaoperacao");
    rotuloNatureza->setBuddy(natureza);
    widgets::installFocusColors(natureza);
    g->addWidget(rotuloNatureza, linha, 0);
    g->addWidget(natureza, linha, 1, 1, 5);
  }
  ++linha;
  par("Representante", lookup(q, "cdrepresentante", "representante", this, {}, "cbxcdrepresentante"), 0);
  // Its caption comes and goes with it (the type may not take a commission).
  g->itemAtPosition(linha, 0)->widget()->setObjectName("lblcdrepresentante");
  par("Tipo Cobrança", lookup(q, "cdtpcobranca", "tpcobranca", this, {}, "cbxcdtpcobranca"), 2);
  // The buyer's presence of the NF-e (indPres), its codes as the national
  // layout lists them.
  par("Presença",
      escolha(q, "cdindpres",
              {{"0", "Não se aplica"},
               {"1", "Operação presencial"},
               {"2", "Operação não presencial, pela Internet"},
               {"3", "Operação não presencial, Teleatendimento"},
               {"4", "NFC-e em operação com entrega a domicílio"},
               {"5", "Operação presencial, fora do estabelecimento"},
               {"9", "Operação não presencial, outros"}},
              this, "cbxcdindpres"),
      4);
  ++linha;
  // The header's account (its nature from the type's direction) and cost
  // centre, searched by level code (F11 or the box's button).
  QWidget* conta = codigoBusca(q, "nuplconta", this, [this] {
    db::Query& h = regras_->qry();
    // The box's button can be pressed while an invoice is only shown; without this test the search
    // would write into a record that is not being edited.
    if (!h.editing()) return;
    const bool entrada = regras_->ftela().tela.tpsaida.tpentsai == "E";
    // The last argument is 2 for an entry type and 1 for the others, the same pairing that
    // buscarColunaItem() uses for an item's account.
    ui::TRegistro::ButtonEdit(h, "plconta", "nuplconta", false, entrada ? 2 : 1);
  });
  conta->setObjectName("edtnuplconta");
  par("Plano Contas", conta, 0);
  g->itemAtPosition(linha, 0)->widget()->setObjectName("lblnuplconta");
  QWidget* centro = codigoBusca(q, "nucntcusto", this, [this] {
    db::Query& h = regras_->qry();
    if (h.editing()) ui::TRegistro::ButtonEdit(h, "cntcusto", "nucntcusto", false);
  });
  centro->setObjectName("edtnucntcusto");
  par("Centro Custo", centro, 2);
  g->itemAtPosition(linha, 2)->widget()->setObjectName("lblnucntcusto");
  ++linha;
  QWidget* status = lookup(q, "nustdocumento", "stdocumento", this, {}, "cbxNUSTDOCUMENTO");
  // The status is bound to the record but not displayed; it shares its row with the marks that
  // follow, which begin in column 2.
  status->setVisible(false);
  g->addWidget(status, linha, 1);
  g->addWidget(marca(q, "boconsumidorfinal", "Consumidor Final", this), linha, 2);
  g->itemAtPosition(linha, 2)->widget()->setObjectName("ckbboconsumidorfinal");
  g->addWidget(marca(q, "boitemdesconto", "Desconto por item", this), linha, 3);
  g->itemAtPosition(linha, 3)->widget()->setObjectName("ckbboitemdesconto");
  g->addWidget(marca(q, "bondifal", "Não calcular DIFAL", this), linha, 4);
  g->itemAtPosition(linha, 4)->widget()->setObjectName("ckbBONDIFAL");
  ++linha;
  // The service order and the MDF-e of the invoice, shown by its settings; the
  // coupon's number of a model "2D" beside them and, on the line below under the
  // dates, the voiding protocol of a voided number.
  for (auto [rotuloNome, texto, coluna, nomeCampo, abaixo, col] :
       {std::tuple{"lblnuordserv", "Ord Serviço", "nuordserv", "txtNUORDSERV", 0, 0},
        std::tuple{"lblnumdfe", "MDF-e", "numdfe", "txtnumdfe", 0, 2},
        std::tuple{"lblnucupom", "Nº Cupom", "nucupom", "txtNUCUPOM", 0, 4},
        std::tuple{"lblnuprotocoloinutilizacao", "Protocolo Inutilização", "nuprotocoloinutilizacao",
                   "edtNUPROTOCOLOINUTILIZACAO", 1, 4}}) {
    // These four fields are created alike: disabled, since they only show what the record says,
    // and hidden together with their captions until something makes them visible.
    QWidget* w = campo(q, coluna, this, false);
    w->setObjectName(nomeCampo);
    w->setEnabled(false);
    w->setVisible(false);
    w->setMaximumWidth(150);
    QLabel* l = rotulo(texto, rotuloNome, this);
    l->setBuddy(w);
    l->setVisible(false);
    // `abaixo` is added to the row: the service order, MDF-e and coupon have 0 and stand side by
    // side, the voiding protocol has 1 and lands on the next row, in the coupon's columns.
    g->addWidget(l, linha + abaixo, col);
    g->addWidget(w, linha + abaixo, col + 1);
  }
  linha += 2;
  g->setColumnStretch(3, 1);

  QTabWidget* pgc = criarPaginas();
  // Every page a type may show fits on one line of a 1366-pixel screen: the
  // captions keep their text and look with less room around them.
  {
    auto* estilo = new AbasJustas();
    // setStyle() does not take ownership of the style, so the tab bar is made its parent and
    // deletes it.
    estilo->setParent(pgc->tabBar());
    pgc->tabBar()->setStyle(estilo);
  }
  auto pagina = [pgc](QWidget* w, const char* nome, const char* titulo) {
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
  };
  pagina(criarItens(), "tbsproduto", "Produto");
  pagina(criarTributacao(), "tbstributacao", "Tributação");
  // Carrier and volumes.
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    Grade t = grupo("Transportadora", "gbxtransportadora", w);
    // Returns the widget it names, so a field can be created, named and placed within one call to
    // par().
    auto nomear = [](QWidget* e, const char* nome) {
      e->setObjectName(nome);
      return e;
    };
    t.par("Transportadora",
          nomear(codigoBusca(q, "cdtransportadora", t.dono, buscaTabela(q, "transportadora")), "edtcdtransportadora"));
    t.par("Placa", nomear(campo(q, "nuplaca", t.dono), "edtnuplaca"));
    t.par("UF Placa", lookup(q, "cduf", "uf", t.dono, "sguf", "cbxcduf"));
    t.par("Tipo Frete", lookup(q, "cdtpfrete", "tpfrete", t.dono, {}, "cbxcdtpfrete"));
    t.par("Frete", nomear(valor(q, "vlfrete", t.dono), "edtvlfrete"));
    // Ticked, the value is typed on each item and the invoice's is their sum.
    t.par("", nomear(marca(q, "bofreteitem", "Frete por item", t.dono), "ckbBOFRETEITEM"));
    t.par("Volumes", campo(q, "qtvolume", t.dono));
    // The forwarding carrier, shown by the type's setting.
    {
      // Caption and box sit in one panel, so the whole line appears or disappears with
      // "pnlredespacho"; that is why par() gets an empty caption for it.
      auto* p = new QWidget(t.dono);
      p->setObjectName("pnlredespacho");
      auto* h = new QHBoxLayout(p);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(new QLabel(QStringLiteral("Redespacho"), p));
      h->addWidget(nomear(campo(q, "nmredespacho", p), "edtnmredespacho"), 1);
      t.par("", p, 2);
    }
    l->addWidget(t.g->parentWidget());
    l->addStretch();
    pagina(w, "tbstransporte", "Transporte");
  }
  // Observations and history.
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel("Histórico", w));
    QWidget* h = campo(q, "dshistorico", w, false);
    h->setObjectName("edtdshistorico");
    l->addWidget(h);
    l->addWidget(new QLabel("Observação", w));
    QWidget* m = memo(q, "dsobservacao", w);
    m->setObjectName("memdsobservacao");
    // The model's limit checked as the observation is typed: told once each
    // time the text goes past it (the save refuses it as well).
    if (auto* texto = qobject_cast<QPlainTextEdit*>(m))
      connect(texto, &QPlainTextEdit::textChanged, this, [this, texto] {
        db::Query& h = regras_->qry();
        // Loading an invoice changes the text as well. Outside editing nothing is checked, so
        // browsing old invoices gives no message.
        if (!h.editing()) return;
        // A null model is passed on as an empty text, since the field is read as a string only
        // when it has a value.
        const std::string modelo =
            h.field("nudocfiscalicms").isNull() ? std::string() : h.field("nudocfiscalicms").asString();
        const std::string digitado = texto->toPlainText().toStdString();
        bool acima = false;
        try {
          // This first call only finds out whether the text is too long; its exception is caught
          // so that each keystroke does not raise a message.
          regras_->ConferirObservacao(digitado, modelo);
        } catch (const core::ValidationError&) {
          acima = true;
        }
        // Only the step from within the limit to above it warns. With a limit of 10, the eleventh
        // character gives a message and the twelfth none; going back to 10 and typing again gives
        // a new one.
        const bool avisar = acima && !observacaoAcima_;
        // Stored before the message is shown, so a further text change during the message finds
        // the flag already up.
        observacaoAcima_ = acima;
        // The check is made again inside ui::view::acao, where its exception becomes the message
        // the person sees.
        if (avisar) ui::view::acao(this, [this, &digitado, &modelo] { regras_->ConferirObservacao(digitado, modelo); });
      });
    l->addWidget(m, 1);
    pagina(w, "tbsobservacao", "Observação");
  }
  // Referenced documents.
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    {
      auto* origem = new QHBoxLayout;
      auto* rotulo = new QLabel(QString::fromUtf8("Origem da Nota"), w);
      rotulo->setObjectName("lbltpdevolucao");
      QWidget* escolhaOrigem =
          escolha(q, "tpdevolucao", {{"S", "Nota Fiscal"}, {"E", "Compra"}, {"C", "Cupom Fiscal"}}, w, "rdgtpdevolucao");
      rotulo->setBuddy(escolhaOrigem);
      origem->addWidget(rotulo);
      origem->addWidget(escolhaOrigem, 1);
      l->addLayout(origem);
    }
    l->addWidget(criarGrade(regras_->qrysaidareferenciada(), "tbvreferenciada", "actreferenciada",
                            {"nudocumento", "nuchavenfe", "bodigitarchave"}, w, &grdreferenciada_),
                 1);
    pagina(w, "tbsreferenciada", "Referenciada");
    // The access key is read and typed whole: its column fits its 44 digits.
    {
      // The columns are copied, changed and handed back whole. This has to follow criarGrade(),
      // which both creates the grid and fills grdreferenciada_. The digits are measured in the
      // grid's own font, with 16 pixels of room added.
      std::vector<widgets::Column> cols = grdreferenciada_->columns();
      for (widgets::Column& c : cols)
        if (c.field == "nuchavenfe")
          c.width = grdreferenciada_->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('0'))) + 16;
      grdreferenciada_->setColumns(cols);
    }
    // A reference is a document's number or a typed key: the cell of the
    // other one takes no focus.
    grdreferenciada_->setFocusRule([](const db::Dataset& d, const std::string& campo) {
      // Only an "S" opens the key. Where the flag is missing or holds anything else the row is
      // treated as a numbered document, and the number is the cell that can be entered.
      const bool chave = d.hasField("bodigitarchave") && d.field("bodigitarchave").asString() == "S";
      if (campo == "nudocumento") return !chave;
      if (campo == "nuchavenfe") return chave;
      return true;
    });
    // A double click on a referenced document's number opens it: the
    // purchase and the invoice it names, whichever it names.
    connect(grdreferenciada_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        db::Query& rf = regras_->qrysaidareferenciada();
        // The cell clicked is known by its position in the view, which is used as an index into
        // columns(); it is tested against the size before use.
        const QModelIndex i = grdreferenciada_->view()->currentIndex();
        const auto& cols = grdreferenciada_->columns();
        // An invoice being edited opens nothing, as every opener of the form.
        if (regras_->qry().editing() || !rf.active() || rf.isEmpty() || !i.isValid() ||
            static_cast<std::size_t>(i.column()) >= cols.size() ||
            cols[static_cast<std::size_t>(i.column())].field != "nudocumento")
          return;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
            for (const auto& [coluna, tabela] : {std::pair{"cdentradaorigem", "entrada"}, std::pair{"cdsaidaorigem", "saida"}})
              if (!rf.field(coluna).isNull() && rf.field(coluna).asInt64() != 0)
                app::Abrirformulario(*janela, tabela, rf.field(coluna).asInt64());
            // Only the first main window found is used. The return also ends the search when
            // neither origin code is filled.
            return;
          }
      });
    });
    // F11 (the "Documento" button) in the number: the invoice search, or for a
    // purchase the goods-receipt search of the header's supplier; the chosen
    // document's number is then checked as if typed.
    connect(grdreferenciada_, &widgets::DataGrid::searchRequested, this, [this] {
      ui::view::acao(this, [this] {
        db::Query& h = regras_->qry();
        db::Query& rf = regras_->qrysaidareferenciada();
        // The same search signal serves all the cells of the grid, so the current column decides
        // whether there is anything to do: only `nudocumento` has a search here.
        const QModelIndex i = grdreferenciada_->view()->currentIndex();
        const auto& cols = grdreferenciada_->columns();
        if (!h.editing() || !rf.active() || !i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
            cols[static_cast<std::size_t>(i.column())].field != "nudocumento")
          return;
        const std::string tipo = h.field("tpdevolucao").asString();
        // The origin chosen in the header decides where to look. "S", "C" and "D" all point to an
        // invoice; "D" is not offered by the box above but is handled like the other two when a
        // record holds it.
        if (tipo == "S" || tipo == "C" || tipo == "D") {
          const std::int64_t cd = ui::view::LocalizarSaida(0);
          // 0 means that nothing was chosen; leaving here keeps the row out of edit mode and its
          // old reference intact.
          if (cd == 0) return;
          // A row being browsed must enter edit mode before its fields are written; one being
          // inserted or edited is left in its state.
          if (!rf.editing()) rf.edit();
          rf.field("cdsaidaorigem").setInt64(cd);
          // The search returns the internal code, while the row shows the document's number, so
          // the number is read back by company and code.
          rf.field("nudocumento").setInt64(persistence::TGetSQL::getInt(
              "select nusaida from saida where cdempresa = :e and cdsaida = :c",
              {{"e", session().cdempresa()}, {"c", cd}}));
        } else if (tipo == "E") {
          // A header without supplier passes 0 on to the search.
          const std::int64_t fornecedor = h.field("cdfornecedor").isNull() ? 0 : h.field("cdfornecedor").asInt64();
          const std::int64_t cd = ui::view::LocalizarEntrada(fornecedor);
          if (cd == 0) return;
          if (!rf.editing()) rf.edit();
          rf.field("cdentradaorigem").setInt64(cd);
          // The purchase's number is fetched as text and trimmed before it is turned into an
          // integer, unlike the invoice's number, which is read as an integer directly.
          rf.field("nudocumento").setInt64(core::parseInt64(core::trimBlanks(persistence::TGetSQL::getStr(
              "select nuentrada from entrada where cdempresa = :e and cdentrada = :c",
              {{"e", session().cdempresa()}, {"c", cd}}))));
        }
      });
    });
  }
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    // "Importar XML": a letter registered elsewhere, from its event file.
    auto* tb = new QToolBar(w);
    tb->setObjectName("tlbcartacorrecao");
    auto* importar = tb->addAction(QStringLiteral("Importar XML"));
    importar->setObjectName("actimportarXMLCartaCorrecao");
    connect(importar, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        const auto cdsaida = static_cast<std::int32_t>(regras_->qry().field("cdsaida").asInt64());
        // Without an invoice shown there is nothing to attach the letter to, and an import that
        // answers false ends without reloading or telling success.
        if (cdsaida <= 0 || !operacao(documentosEletronicos().importarCartaCorrecao)(cdsaida)) return;
        // Opened again so that the grids and the rules take in the imported letter before the
        // message appears.
        Abrir(cdsaida);
        persistence::session().interaction().inform("XML Importado.");
      });
    });
    l->addWidget(tb);
    // The letters' number, protocol, time and text (a database without the
    // letters' table shows an empty grid).
    const bool cartas = session().tabelas().indiceNome("cartacorrecao") >= 0;
    l->addWidget(criarGrade(regras_->qrycartacorrecao(), "tbvcartacorrecao", nullptr,
                            cartas ? std::vector<std::string>{"nseqevento", "nuprotocolo", "tsemissao", "dscartacorrecao"}
                                   : std::vector<std::string>{},
                            w));
    pagina(w, "tbscartacorrecao", "Carta Correção");
  }
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    l->addWidget(criarGrade(regras_->qrysaidatpcomissao(), "tbvsaidatpcomissao", "actsaidatpcomissao",
                            {"cdtpcomissao", "prcomissao"}, w));
    pagina(w, "tbstipocomissao", "Tipo Comissão");
  }
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    // criarGrade() returns the surrounding panel, so the grid itself comes back through the last
    // argument. It is needed here to connect its search.
    widgets::DataGrid* notas = nullptr;
    l->addWidget(criarGrade(regras_->qrysaidaefd0450(), "tbvsaidaefd0450", "actsaidaefd0450",
                            {"cdefd0450", "nmefd0450", "dscomplemento"}, w, &notas),
                 1);
    // F11 (the "Código" button) in the note's code: the notes' search.
    connect(notas, &widgets::DataGrid::searchRequested, this, [this, notas] {
      ui::view::acao(this, [this, notas] {
        db::Query& n = regras_->qrysaidaefd0450();
        const QModelIndex i = notas->view()->currentIndex();
        const auto& cols = notas->columns();
        // The header's state is tested and not the note's, since the notes are part of the invoice
        // and change only while it is edited.
        if (!regras_->qry().editing() || !n.active() || !i.isValid() ||
            static_cast<std::size_t>(i.column()) >= cols.size() ||
            cols[static_cast<std::size_t>(i.column())].field != "cdefd0450")
          return;
        // The chosen code is written into the note's own dataset, not into the header.
        ui::TRegistro::ButtonEdit(n, "efd0450", "cdefd0450", false);
      });
    });
    l->addWidget(criarGrade(regras_->qrysaidac111(), "tbvsaidac111", "actsaidac111", {"cdtpc111", "nuprocesso"}, w,
                            &grdsaidac111_),
                 1);
    pagina(w, "tbsinformacaocomplementar", "Informação Complementar");
    criarComplemento(pgc);
  }
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    l->addWidget(criarGrade(regras_->qrysaidaxml(), "tbvsaidaxml", nullptr, {"nmtpsaidaxml", "tsinclusao"}, w));
    pagina(w, "tbsxml", "XML");
  }
  pagina(criarConsulta(), "tbsconsulta", "Consulta");
  {
    auto* w = new QWidget(pgc);
    auto* l = new QVBoxLayout(w);
    l->addWidget(memo(q, "dscancelamento", w), 1);
    pagina(w, "tbscancelamento", "Justificativa de Cancelamento");
    // setTabVisible() hides the page but keeps it at its index, so showing it later needs no
    // insertion and moves no other page.
    pgc->setTabVisible(pgc->indexOf(w), false);
  }
}

// Returns a panel holding the grid; the grid itself is handed out through `saida` when the caller
// gives a place for it. A null `acoes` leaves out the navigator and the row actions, for data the
// person only reads. With no `campos` the grid's columns are not set here.
QWidget* Tfrmsaida::criarGrade(db::Dataset& ds, const char* nome, const char* acoes, std::vector<std::string> campos,
                               QWidget* pai, widgets::DataGrid** saida) {
  auto* w = new QWidget(pai);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  auto* grade = new widgets::DataGrid(ds, w);
  grade->setObjectName(nome);
  grade->setInteraction(&session().interaction());
  if (!campos.empty()) {
    std::vector<widgets::Column> cols;
    for (const std::string& c : campos) {
      // The grid's object name is also the prefix of its columns' names. The constructor's
      // callbacks rely on this, for example "grdduplicata" plus the field.
      cols.push_back(nomeada(coluna(c.c_str(), tituloDaColuna(c)), nome));
      // A title's number ("5001/1") is short; at its column's size it would
      // push the values out of the side grid.
      if (c == "nuduplicata" || c == "nuautpagto")
        cols.back().width = grade->fontMetrics().horizontalAdvance(QStringLiteral("000000000/00"));
      // A letter's date and time, and its text, read whole at the form's size.
      if (c == "tsemissao")
        cols.back().width = grade->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16;
      if (c == "dscartacorrecao") cols.back().width = grade->fontMetrics().averageCharWidth() * 100;
    }
    grade->setColumns(cols);
  }
  if (acoes) {
    QToolBar* tb = ui::view::Navegador(*grade, w, QString::fromUtf8(nome) + "nav");
    // Receives both the header query and the detail dataset, since the details belong to the
    // invoice that the header query is on.
    acoesDetalhe(tb, acoes, regras_->qry(), ds, this);
    l->addWidget(tb);
  }
  ui::view::LigarExportacao(*grade);
  l->addWidget(grade, 1);
  if (saida) *saida = grade;
  return w;
}

// The related documents of the invoice shown: the purchases whose items
// point to it ("Compra") or the invoices whose items return it ("Nota
// Fiscal"), one grid each over the one query, the chosen one shown. Each
// grid keeps its column layout per user, as the item grid does.
QWidget* Tfrmsaida::criarConsulta() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  auto* barra = new QToolBar(w);
  barra->setObjectName("tlbconsulta");
  // Each entry gives an action, its caption and the table name passed to AbrirConsulta(); the two
  // views built below correspond to these two tables.
  ui::view::AcoesConsulta(this, barra,
                          {{"actconsultaentrada", "Compra", "entrada"}, {"actconsultasaida", "Nota Fiscal", "saida"}},
                          [this](const std::string& t) { regras_->AbrirConsulta(t); });
  l->addWidget(barra);
  // Fields that both searches show. They are added after each view's own columns, so document
  // number, type and series come first.
  const std::vector<std::pair<const char*, const char*>> comuns{
      {"dtemissao", "Emissão"},      {"dtsaida", "Saída"},           {"cddigitado", "Código"},
      {"cdproduto", "Cód Produto"}, {"nmproduto", "Produto"},       {"qtitem", "Quantidade"},
      {"vlunitario", "Vl Unitário"}, {"vltotal", "Total"}};
  for (const auto& [nome, proprias] :
       {std::pair{"tbvconsultaentrada",
                  std::vector<std::pair<const char*, const char*>>{{"nuentrada", "Compra"},
                                                                   {"nmtpentrada", "Tipo"},
                                                                   {"nuserie", "Série"},
                                                                   {"cdentrada", "Cód Compra"}}},
        std::pair{"tbvconsultasaida",
                  std::vector<std::pair<const char*, const char*>>{{"nusaida", "Nota Fiscal"},
                                                                   {"nmtpsaida", "Tipo"},
                                                                   {"nuserie", "Série"},
                                                                   {"cdsaida", "Cód Nota Fiscal"}}}}) {
    // The view (its navigator and grid) is shown or hidden whole.
    auto* visao = new QWidget(w);
    visao->setObjectName(nome);
    auto* lv = new QVBoxLayout(visao);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* grade = new widgets::DataGrid(regras_->qryconsulta(), visao);
    // The panel bears the "tbv" name and the grid inside it the same name with "grd":
    // "tbvconsultaentrada" holds "grdconsultaentrada". The column names and the layout key keep
    // the "tbv" form.
    grade->setObjectName(QString::fromUtf8(nome).replace("tbv", "grd"));
    grade->setInteraction(&session().interaction());
    // The rows belong to other documents, so they are only read here.
    grade->setReadOnly(true);
    std::vector<widgets::Column> cols;
    for (const auto& [campo, titulo] : proprias) cols.push_back(nomeada(coluna(campo, titulo), nome));
    for (const auto& [campo, titulo] : comuns) cols.push_back(nomeada(coluna(campo, titulo), nome));
    grade->setColumns(cols);
    // The store is given after the columns, and the key joins user, form and view, so the two
    // grids keep separate layouts.
    grade->setLayoutStore(layouts_.get(), widgets::LayoutKey{session().cdusuario(), "frmsaida", nome});
    ui::view::LigarExportacao(*grade);
    lv->addWidget(ui::view::Navegador(*grade, visao, QString::fromUtf8(nome) + "nav"));
    lv->addWidget(grade, 1);
    // Both views begin hidden, as no search has been opened yet.
    visao->setVisible(false);
    l->addWidget(visao, 1);
    // Kept in a list because aoMostrar() restores these layouts and the destructor saves them and
    // detaches the store.
    grdconsulta_.push_back(grade);
  }
  return w;
}

QWidget* Tfrmsaida::criarItens() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  auto* spl = new QSplitter(Qt::Vertical, w);
  auto* topo = new QWidget(spl);
  auto* lt = new QVBoxLayout(topo);
  lt->setContentsMargins(0, 0, 0, 0);
  db::Query& it = regras_->qryitsaida();
  tbv_ = new widgets::DataGrid(it, topo);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  const char* g = "tbv";
  std::vector<widgets::Column> cols;
  for (const auto& [campo, titulo] : std::vector<std::pair<const char*, const char*>>{
           {"cddigitado", "Código"}, {"nmproduto", "Produto"}, {"nmunidade", "Unidade"}, {"cdcfop", "CFOP"},
           {"qtitem", "Quantidade"}, {"vlunitario", "Vl Unitário"}, {"vltotal", "Total"},
           {"prdesconto", "% Desconto"}, {"vldesconto", "Desconto"}, {"vlfrete", "Frete"},
           {"vloutdespesa", "Outras Despesas"}, {"nusticms", "ST ICMS"}, {"alicms", "% ICMS"},
           {"vlbaseicms", "Base ICMS"}, {"vlicms", "ICMS"}, {"alicmsred", "% Redução BC ICMS"},
           {"prmrgvladicionadoicmssubtrib", "% Margem Valor Agregado"}, {"alicmssubtrib", "% ICMS Sub Trib"},
           {"vlbaseicmssubtrib", "Base ICMS Sub Trib"}, {"vlicmssubtrib", "ICMS Sub Trib"},
           {"nustipi", "ST IPI"}, {"alipi", "% IPI"}, {"vlipi", "IPI"}, {"nustpis", "ST PIS"}, {"alpis", "% PIS"},
           {"vlpis", "PIS"}, {"nustcofins", "ST COFINS"}, {"alcofins", "% COFINS"}, {"vlcofins", "COFINS"},
           {"aliss", "% ISS"}, {"vliss", "ISS"}, {"vlbaseiss", "Base ISS"}, {"alirrf", "% IRRF"},
           {"vlirrf", "IRRF"}, {"vlbaseirrf", "Base IRRF"}, {"psliquido", "Peso Líquido"},
           {"psbruto", "Peso Bruto"}, {"nulote", "Lote"}, {"cdorcamento", "Orçamento"}, {"nupedido", "Pedido"},
           {"nuentrada", "Compra"}, {"nuordserv", "Ord Serviço"}, {"qtentrada", "Qtd Devolvida"}, {"dsinfadicional", "Informação Adicional"},
           {"nuplconta", "Cód Plano Contas"}, {"nucntcusto", "Cód Centro Custo"}, {"borateio", "Rateio"},
           {"cdorigem", "Origem"},
           {"nuclfiscal", "NCM"}, {"nucest", "CEST"}}) {
    // The loop works on a copy of the column, so the exceptions below are set before it goes into
    // the list.
    widgets::Column c = nomeada(coluna(campo, titulo), g);
    // The apportionment mark is the apportionment's own.
    if (std::string(campo) == "nmproduto" || std::string(campo) == "borateio") c.readOnly = true;
    // The link columns take typed numbers only.
    if (std::string(campo) == "nuentrada" || std::string(campo) == "nupedido" || std::string(campo) == "nuordserv")
      c.editor = widgets::Editor::Digits;
    cols.push_back(c);
  }
  // The item's units and its IBS/CBS situation are chosen from their lists.
  static const std::map<std::string, std::pair<const char*, const char*>> listas{
      {"cdunidadetributavel", {"unidade", "cdunidade"}},
      {"cdunidadecomercial", {"unidade", "cdunidade"}},
      {"nucstibscbs", {"cstibscbs", "nucstibscbs"}},
      {"cdspedc197ajuste", {"spedc197ajuste", "cdspedc197ajuste"}}};
  for (const auto& [campo, titulo] : colunasOcultas()) {
    const auto l = listas.find(campo);
    // A field found in `listas` becomes a list column, given the list's table and its key. The key
    // has to be stated because it can differ from the field: `cdunidadecomercial` is looked up in
    // `unidade` by `cdunidade`. A field such as `vlcusto` is not in the map and becomes a plain
    // column.
    widgets::Column c = nomeada(l == listas.end() ? coluna(campo, titulo)
                                                  : colunaLista(campo, titulo, l->second.first, {}, l->second.second),
                                g);
    // Hidden columns still exist in the grid, so an "Exibir" action or the column chooser only has
    // to change their visibility.
    c.visible = false;
    // The rental's equipment is the rental's own.
    if (std::string(campo) == "cdequipamento" || std::string(campo) == "nmequipamento") c.readOnly = true;
    cols.push_back(c);
  }
  tbv_->setColumns(cols);
  // Set after the columns, to which the stored layout applies; aoMostrar() does the restoring once
  // the form is shown.
  tbv_->setLayoutStore(layouts_.get(), widgets::LayoutKey{session().cdusuario(), "frmsaida", "tbv"});
  // The toolbar made here also receives the item actions, the "Exibir" button and the column
  // chooser from the next three calls.
  QToolBar* tb = ui::view::Navegador(*tbv_, topo, "tlbitsaida");
  acoesDetalhe(tb, "actitem", regras_->qry(), it, this);
  criarExibir(tb);
  criarCamposItem(tb);
  connect(tbv_, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { buscarColunaItem(); }); });
  // Values the person adjusted by hand in purple bold; the returned quantity
  // blue when it reaches the quantity, green below it.
  // A value the computation keeps only when typed by hand (total, ICMS base and
  // value, ST base and value, IPI, PIS and COFINS bases) takes the focus only on
  // a row whose adjustment flag is on: without it a typed value would be
  // computed over at once.
  tbv_->setFocusRule([](const db::Dataset& d, const std::string& campo) {
    static const std::map<std::string, const char*> bandeiras{
        {"vltotal", "boajustetotal"},           {"vlbaseicms", "bobaseicmsajuste"},
        {"vlicms", "boicmsajuste"},             {"vlbaseicmssubtrib", "bobaseicmssubtribajuste"},
        {"vlicmssubtrib", "boicmssubtribajuste"}, {"vlbaseipi", "bobaseipiajuste"},
        {"vlbasepis", "bobasepisajuste"},       {"vlbasecofins", "bobasecofinsajuste"}};
    // Fields outside the map can always be entered as far as this rule goes; only the computed
    // values listed above depend on a flag.
    const auto b = bandeiras.find(campo);
    if (b == bandeiras.end()) return true;
    // A missing flag counts as off. `vltotal` can be entered only on a row whose `boajustetotal`
    // is "S"; the test is made for each row, so neighbouring rows may differ.
    return d.hasField(b->second) && d.field(b->second).asString() == "S";
  });
  tbv_->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    // The field's presence is tested first, so a dataset without the flag simply shows no mark.
    auto marcado = [&d](const char* flag) { return d.hasField(flag) && d.field(flag).asString() == "S"; };
    static const std::map<std::string, std::vector<const char*>> ajustes{
        {"vlbasecofins", {"bobasecofinsajuste"}}, {"vlcofins", {"bobasecofinsajuste"}},
        {"alcofins", {"bobasecofinsajuste"}}, {"nustcofins", {"bobasecofinsajuste"}},
        {"vlbaseicms", {"bobaseicmsajuste"}}, {"alicms", {"bobaseicmsajuste"}},
        {"nusticms", {"bobaseicmsajuste"}}, {"vlicms", {"boicmsajuste", "bobaseicmsajuste"}},
        {"vlbaseipi", {"bobaseipiajuste"}}, {"vlipi", {"bobaseipiajuste"}}, {"alipi", {"bobaseipiajuste"}},
        {"nustipi", {"bobaseipiajuste"}}, {"vlbasepis", {"bobasepisajuste"}}, {"vlpis", {"bobasepisajuste"}},
        {"alpis", {"bobasepisajuste"}}, {"nustpis", {"bobasepisajuste"}}, {"vltotal", {"boajustetotal"}},
        {"qtitem", {"boajustetotal"}}, {"vlunitario", {"boajustetotal"}}};
    if (auto a = ajustes.find(campo); a != ajustes.end()) {
      // One raised flag is enough. `vlicms` turns purple when either the value or its base was
      // adjusted, as a typed base changes the value computed from it.
      for (const char* flag : a->second)
        if (marcado(flag)) {
          s.color = 0x800080u;
          s.bold = true;
          break;
        }
      // Fields of the map end here whether or not they were marked, so the rule below concerns
      // `qtentrada` only.
      return s;
    }
    if (campo == "qtentrada") {
      const double devolvida = d.field("qtentrada").isNull() ? 0 : d.field("qtentrada").asDouble();
      const double qt = d.field("qtitem").isNull() ? 0 : d.field("qtitem").asDouble();
      // The first test keeps a row with no return and no quantity from matching as 0 >= 0. For a
      // quantity of 10, a return of 10 is blue, one of 4 green and one of 0 keeps the usual style.
      if (devolvida > 0 && devolvida >= qt) {
        // Colours are written with blue in the highest byte: 0xFF0000 is blue here, and 0x008000
        // is green.
        s.color = 0xFF0000u;
        s.bold = true;
      } else if (devolvida > 0) {
        s.color = 0x008000u;
        s.bold = true;
      }
    }
    return s;
  });
  ui::view::LigarExportacao(*tbv_);
  lt->addWidget(tb);
  lt->addWidget(tbv_, 1);
  // Lots of a medicine and the fuel origins of the current item.
  auto* baixo = new QWidget(spl);
  auto* lb = new QHBoxLayout(baixo);
  lb->setContentsMargins(0, 0, 0, 0);
  // The two grids follow the current item: ligar() filters them by `cditsaida`, which is why their
  // pointers are kept in fields.
  QWidget* lotes = criarGrade(regras_->qryitlotesaida(), "grditlotesaida", "actitlotesaida", {"nulote", "qtitem"}, baixo,
                              &grditlotesaida_);
  QWidget* comb = criarGrade(regras_->qryorigcomb(), "grdorigcomb", "actorigcomb", {"cduf", "porig"}, baixo,
                             &grdorigcomb_);
  lb->addWidget(lotes);
  lb->addWidget(comb);
  lb->addWidget(criarTitulos(), 2);
  spl->addWidget(topo);
  spl->addWidget(baixo);
  // The items take three parts of any extra height and the lower row one; the person can still
  // move the divider.
  spl->setStretchFactor(0, 3);
  spl->setStretchFactor(1, 1);
  l->addWidget(spl);
  return w;
}

QWidget* Tfrmsaida::criarTitulos() {
  auto* box = new QGroupBox(QString::fromUtf8("Contas a Receber"), this);
  box->setObjectName("gbxduplicata");
  auto* l = new QVBoxLayout(box);
  auto* tb = new QToolBar(box);
  auto* gerar = tb->addAction("Gerar Contas a Receber");
  gerar->setObjectName("actgerarduplicata");
  auto* gerarp = tb->addAction("Gerar Contas a Pagar");
  gerarp->setObjectName("actgerarautpagto");
  auto* baixa = tb->addAction("Contas a Receber");
  baixa->setObjectName("actbaixa");
  // Both settlement actions start disabled; they concern titles that exist, and a new form has
  // none.
  baixa->setEnabled(false);
  auto* todas = tb->addAction("Todas as Contas a Receber");
  todas->setObjectName("actbaixatodas");
  todas->setEnabled(false);
  connect(baixa, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->actbaixaExecute(); }); });
  connect(todas, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->actbaixatodasExecute(); }); });
  connect(gerar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->actGerarDuplicataExecute(); }); });
  connect(gerarp, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->actGerarAutpagtoExecute(); }); });
  l->addWidget(tb);
  l->addWidget(criarGrade(regras_->qryduplicata(), "grdduplicata", nullptr,
                          {"nuduplicata", "dsparcela", "dtvencimento", "vlduplicata", "vlsaldo", "cdtpcobranca",
                           "cdtpag", "nuplconta", "nucntcusto"},
                          box,
                          &grdduplicata_));
  l->addWidget(criarGrade(regras_->qryautpagto(), "grdautpagto", nullptr,
                          {"nuautpagto", "dsparcela", "dtvencimento", "vlautpagto", "vlsaldo", "cdtpcobranca",
                           "cdfornecedor", "nuplconta", "nucntcusto"},
                          box,
                          &grdautpagto_));
  // Each titles' grid under its own headings.
  auto titular = [](widgets::DataGrid* g, std::initializer_list<std::pair<const char*, const char*>> titulos) {
    // Works on a copy of the columns and sets them back. A field that is not in `titulos` keeps
    // the heading criarGrade() gave it.
    std::vector<widgets::Column> cols = g->columns();
    for (widgets::Column& c : cols)
      for (const auto& [campo, titulo] : titulos)
        if (c.field == campo) c.caption = titulo;
    g->setColumns(cols);
  };
  // The common headings call both numbers "Número"; with the two grids one above the other, the
  // heading is what tells receivables from payables.
  titular(grdduplicata_, {{"nuduplicata", "Contas Receber"}, {"dtvencimento", "Vencimento"}});
  titular(grdautpagto_, {{"nuautpagto", "Contas a Pagar"}, {"dtvencimento", "Dt Vencimento"}});
  // The grids carry the titles' own names; the form's rules address them by these.
  grdduplicata_->parentWidget()->setObjectName("pnlduplicata");
  // A title with a settled amount keeps its number, kind, account, due date
  // and value out of the cursor's reach.
  auto baixado = [](const char* campos_) {
    // The names are copied into the returned rule, which outlives this call.
    return [campos = std::string(campos_)](const db::Dataset& d, const std::string& campo) {
      // A missing, null or zero settled amount leaves the whole row free.
      const bool temBaixa = d.hasField("vlbaixa") && !d.field("vlbaixa").isNull() && d.field("vlbaixa").asDouble() != 0;
      // List and field are padded with blanks so that only whole names match: "vlduplicata" is
      // found, while a fragment such as "conta" does not match inside "nuplconta".
      return !temBaixa || (" " + campos + " ").find(" " + campo + " ") == std::string::npos;
    };
  };
  // F11 (and the columns' buttons) in the titles' account, cost-centre and,
  // for payables, supplier columns, only while the invoice is edited.
  for (widgets::DataGrid* grade : {grdduplicata_, grdautpagto_}) {
    connect(grade, &widgets::DataGrid::searchRequested, this, [this, grade] {
      ui::view::acao(this, [this, grade] {
        // The titles are changed only with the invoice in edit mode, and the grid's dataset must
        // be open before its cells are read.
        if (!regras_->qry().editing() || !grade->dataset() || !grade->dataset()->active()) return;
        const QModelIndex i = grade->view()->currentIndex();
        const auto& cols = grade->columns();
        if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
        // The name is copied out of the column, so what follows does not depend on the grid's
        // column list staying as it is.
        const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
        db::Dataset& ds = *grade->dataset();
        if (campo == "nuplconta") ui::TRegistro::ButtonEdit(ds, "plconta", "nuplconta", false, 0);
        else if (campo == "nucntcusto") ui::TRegistro::ButtonEdit(ds, "cntcusto", "nucntcusto", false);
        else if (campo == "cdfornecedor" && grade == grdautpagto_) ui::TRegistro::ButtonEdit(ds, "fornecedor", "cdfornecedor", false);
      });
    });
  }
  // The two lists differ as the grids do: the payment kind is a column of the receivables only,
  // and number and value have their own field names.
  grdduplicata_->setFocusRule(baixado("nuduplicata cdtpcobranca cdtpag nuplconta dtvencimento vlduplicata"));
  grdautpagto_->setFocusRule(baixado("nuautpagto cdtpcobranca nuplconta dtvencimento vlautpagto"));
  // A receivable in its bank account's colour when the account has one
  // (plain), otherwise in its status colour (the grid's `nucor` rule).
  grdduplicata_->setCellStyle([](const db::Dataset& d, const std::string&, widgets::RowStyle s) {
    // Without a colour from the bank account the incoming style is returned as it is, which keeps
    // the status colour.
    if (!d.hasField("nucorconta") || d.field("nucorconta").isNull()) return s;
    const std::int64_t cor = d.field("nucorconta").asInt64();
    // 0 counts as no colour, so such an account does not turn the row black.
    if (cor == 0) return s;
    // Starts from an empty style and not from `s`, so bold or other marks of the status are
    // dropped.
    widgets::RowStyle conta;
    // Only the low 24 bits are colour; 0x01FF8040 becomes 0xFF8040.
    conta.color = static_cast<unsigned>(cor & 0xFFFFFF);
    return conta;
  });
  return box;
}

QWidget* Tfrmsaida::criarTributacao() {
  db::Query& q = regras_->qry();
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  Grade t = grupo("Totais", "gbxtotais", w);
  for (const auto& [nome, titulo] : std::vector<std::pair<const char*, const char*>>{
           {"vlproduto", "Produtos"}, {"vlservico", "Serviços"}, {"vlbaseicms", "Base ICMS"}, {"vlicms", "ICMS"},
           {"vlbaseicmssubtrib", "Base ICMS ST"}, {"vlicmssubtrib", "ICMS ST"}, {"vlipi", "IPI"},
           {"vlpis", "PIS"}, {"vlcofins", "COFINS"}, {"vliss", "ISS"}, {"vlseguro", "Seguro"},
           {"vloutdespesa", "Outras Despesas"}, {"prdesconto", "% Desconto"}, {"vldesconto", "Desconto"},
           {"vltotal", "Total"}, {"vlliquido", "Líquido"}}) {
    // The field is created with the group as its parent, which the search for its caption below
    // relies on: it looks among that group's labels for the one whose buddy is this field.
    QWidget* e = valor(q, nome, t.dono);
    e->setObjectName(QString("edt") + nome);
    t.par(titulo, e);
    // Its caption comes and goes with it (products or services by the model).
    for (QLabel* r : t.dono->findChildren<QLabel*>())
      if (r->buddy() == e) r->setObjectName(QString("lbl") + nome);
  }
  // Other expenses are no freight: typed here or item by item, whatever the
  // type says of freight.
  {
    QWidget* porItem = marca(q, "booutdespesaitem", "Outras despesas por item", t.dono);
    porItem->setObjectName("ckbBOOUTDESPESAITEM");
    t.par("", porItem);
  }
  // A total hidden by the model or the type leaves no hole among the others.
  fecharBuracos(t);
  // The group box is not returned separately; it is reached as the parent widget of its grid
  // layout.
  l->addWidget(t.g->parentWidget());
  // The invoice's ICMS adjustment of the fiscal books (C197): typed here and
  // spread over the items, or typed on each item.
  {
    Grade a = grupo("Ajuste ICMS", "gbxicmsajuste", w);
    QWidget* codigo = lookup(q, "cdspedc197ajuste", "spedc197ajuste", a.dono, {}, "cbxCDSPEDC197AJUSTE");
    widgets::installFocusColors(codigo);
    a.par("Ajuste C197", codigo);
    for (const auto& [nome, objeto, titulo] :
         {std::tuple{"vlbaseicmsajuste", "edtVLBASEICMSAJUSTE", "Base ICMS Ajuste"},
          std::tuple{"alicmsajuste", "edtALICMSAJUSTE", "% ICMS Ajuste"},
          std::tuple{"vlicmsajuste", "edtVLICMSAJUSTE", "ICMS Ajuste"}}) {
      QWidget* e = valor(q, nome, a.dono);
      e->setObjectName(objeto);
      a.par(titulo, e);
    }
    // The mark is bound to the header record, next to the header's own adjustment values, so the
    // choice is saved with the invoice.
    QWidget* porItem = marca(q, "boicmsajusteitem", "Ajuste ICMS por item", a.dono);
    porItem->setObjectName("ckbBOICMSAJUSTEITEM");
    a.par("", porItem);
    l->addWidget(a.g->parentWidget());
  }
  // The other taxes and the retentions, each line shown by its setting of the
  // invoice type: its base, rate and value and whether the customer retains it.
  {
    auto* b = new QGroupBox(QString::fromUtf8("Outros Tributos e Retenções"), w);
    b->setObjectName("gbxretencoes");
    auto* v = new QVBoxLayout(b);
    // One line of the table below. `nome` becomes the panel's object name, by which the line is
    // shown or hidden as a whole; `campos` may be empty, as for ISS, and a null `retencao` leaves
    // out the "Reter" mark.
    struct Linha {
      const char* nome;
      const char* rotulo;
      std::vector<std::pair<const char*, const char*>> campos;
      const char* retencao;
    };
    // A tax is added by a row here: panel, fields and mark are built by the loop. The field names
    // are columns of the header query and must exist there.
    const Linha linhas[] = {
        {"pnliss", "ISS", {}, "boretencaoiss"},
        {"pnlpis", "PIS", {{"alpisretencao", "% Retenção"}, {"vlretencaopis", "Retido"}}, "boretencaopis"},
        {"pnlcofins", "COFINS", {{"alcofinsretencao", "% Retenção"}, {"vlretencaocofins", "Retido"}}, "boretencaocofins"},
        {"pnlirrf", "IRRF", {{"vlbaseirrf", "Base"}, {"alirrf", "%"}, {"vlirrf", "Valor"}}, "boretencaoirrf"},
        {"pnlinss", "INSS", {{"vlbaseinss", "Base"}, {"alinss", "%"}, {"vlinss", "Valor"}}, "boretencaoinss"},
        {"pnlcontribsocial", "Contribuição Social",
         {{"vlbasecontribsocial", "Base"}, {"alcontribsocial", "%"}, {"vlcontribsocial", "Valor"}},
         "boretencaocontribsocial"},
        {"pnlibscbs", "IBS/CBS", {{"vbcibscbs", "Base"}, {"vibsuf", "IBS UF"}, {"vibsmun", "IBS Município"}, {"vcbs", "CBS"}},
         nullptr},
        {"pnllucro", "Lucro", {{"vllucro", "Valor"}}, nullptr},
    };
    for (const Linha& linha : linhas) {
      auto* p = new QWidget(b);
      // The panel's name is used elsewhere in the form: exibir() looks for "pnlirrf" to show the
      // line together with the IRRF item columns.
      p->setObjectName(linha.nome);
      auto* h = new QHBoxLayout(p);
      h->setContentsMargins(0, 0, 0, 0);
      auto* rotulo = new QLabel(QString::fromUtf8(linha.rotulo), p);
      // A common least width lines up the first fields of the rows, each of which has its own
      // layout; the import mark below uses the same 130.
      rotulo->setMinimumWidth(130);
      h->addWidget(rotulo);
      for (const auto& [nome, titulo] : linha.campos) {
        h->addWidget(new QLabel(QString::fromUtf8(titulo), p));
        QWidget* e = valor(q, nome, p);
        e->setObjectName(QString("edt") + nome);
        e->setMaximumWidth(110);
        h->addWidget(e);
      }
      // Lines without a withholding flag, such as IBS/CBS and profit, get no mark.
      if (linha.retencao) {
        QWidget* m = marca(q, linha.retencao, "Reter", p);
        m->setObjectName(QString("ckb") + linha.retencao);
        h->addWidget(m);
      }
      h->addStretch();
      v->addWidget(p);
    }
    // An import: its mark and the import tax, shown by the type's setting.
    {
      auto* p = new QWidget(b);
      p->setObjectName("pnlimportacao");
      auto* h = new QHBoxLayout(p);
      h->setContentsMargins(0, 0, 0, 0);
      QWidget* m = marca(q, "boimportacao", "Importação", p);
      m->setObjectName("ckbBOIMPORTACAO");
      // Here the mark stands where the other lines have their caption.
      m->setMinimumWidth(130);
      h->addWidget(m);
      auto* rotulo = new QLabel(QStringLiteral("Imposto Importação"), p);
      rotulo->setObjectName("lblvlii");
      h->addWidget(rotulo);
      QWidget* e = valor(q, "vlii", p);
      e->setObjectName("edtVLII");
      e->setMaximumWidth(110);
      rotulo->setBuddy(e);
      h->addWidget(e);
      h->addStretch();
      v->addWidget(p);
    }
    l->addWidget(b);
  }
  // The service invoice's national taxation code, searched in its table (F11
  // or the box's button, while the invoice is edited).
  Grade n = grupo("NFS-e", "gbxnfse", w);
  QWidget* tribnac = codigoBusca(q, "cdnfsetribnac", n.dono, [this] {
    db::Query& h = regras_->qry();
    // Outside editing the button does nothing, as the chosen code would have to be written into
    // the record.
    if (!h.editing()) return;
    const std::int64_t cd = ui::PesquisarTabela("nfsetribnac");
    // 0 means the search was left without a choice; the code already there is kept.
    if (cd != 0) h.field("cdnfsetribnac").setInt64(cd);
  });
  tribnac->setObjectName("edtCDNFSETRIBNAC");
  widgets::installFocusColors(tribnac);
  n.par("Código Tributação Nacional", tribnac);
  QWidget* nome = campo(q, "nmnfsetribnac", n.dono, false);
  nome->setObjectName("txtNMNFSETRIBNAC");
  // The description is that of the code above and is not typed, so the box is disabled.
  nome->setEnabled(false);
  n.par("Descrição", nome);
  l->addWidget(n.g->parentWidget());
  l->addStretch();
  return rolavel(w, "tbstributacao", this);
}

// ================================================================ actions

void Tfrmsaida::ligar() {
  // An action the form does not have is passed over. The others run inside ui::view::acao, so an
  // exception from a rule is dealt with there and does not escape from the slot.
  auto ligarAcao = [this](const char* nome, std::function<void()> f) {
    QAction* a = acao(nome);
    if (a) connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
  };
  // The lambdas below keep references to the controller and the record controller, so neither may
  // be replaced while the form is open.
  TControllerFrmSaida& r = *regras_;
  ui::TRegistro& reg = controlador();
  ligarAcao("actnovo", [&r] { r.actNovoExecute(); });
  // Opening and moving between records go straight to the record controller. New, edit, save,
  // cancel and delete go through the invoice's controller, where the invoice has rules of its own.
  ligarAcao("actabrir", [&reg] { reg.Abrir(); });
  ligarAcao("acteditar", [&r] { r.actEditarExecute(); });
  ligarAcao("actsalvar", [&r] { r.actSalvarExecute(); });
  ligarAcao("actcancelar", [&r] { r.actCancelarExecute(); });
  ligarAcao("actexcluir", [&r] { r.actExcluirExecute(); });
  ligarAcao("actprimeiro", [&reg] { reg.Primeiro(); });
  ligarAcao("actanterior", [&reg] { reg.Anterior(); });
  ligarAcao("actproximo", [&reg] { reg.Proximo(); });
  ligarAcao("actultimo", [&reg] { reg.Ultimo(); });
  ligarAcao("actfechar", [this] { close(); });
  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->actcopiarExecute(); }); });
  criarVinculos();
  ligarAberturas();
  // The electronic-document menus: "NFE" (Ctrl+M) and "NFSE", each a drop-down of
  // its entries.
  auto entrada = [this](QMenu* menu, const char* nome, const char* texto, std::function<void()> fazer) {
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  };
  for (const auto& [nome, texto] : {std::pair{"actnfemenu", "NFE"}, std::pair{"actnfsemenu", "NFSE"}}) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    // Both menus start disabled and are enabled elsewhere, according to the invoice.
    a->setEnabled(false);
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromUtf8(nome) + "popup");
    a->setMenu(menu);
    addAction(a);
    barraRegistro()->addAction(a);
    // The toolbar makes the button for the action itself, so it has to be asked for after
    // addAction(). InstantPopup opens the menu on a plain click and not only through the arrow.
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(a))) {
      b->setPopupMode(QToolButton::InstantPopup);
      b->setObjectName(std::string(nome) == "actnfemenu" ? "btnnfe" : "btnnfse");
    }
    if (std::string(nome) == "actnfemenu") {
      a->setShortcut(QKeySequence("Ctrl+M"));
      // The shortcut triggers the action but opens no menu by itself. The menu is shown at its
      // toolbar button or, when there is none, at the form's top left corner.
      connect(a, &QAction::triggered, this, [this, menu] {
        if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(acao("actnfemenu")))) b->showMenu();
        else menu->popup(mapToGlobal(QPoint(0, 0)));
      });
      entrada(menu, "actnfeconfigurar", "Configurar", [] { operacao(documentosEletronicos().configurar)("nfe"); });
      entrada(menu, "actnfeenviar", "Enviar", [this] {
        // The invoice is opened again whatever the send gave.
        const OperacoesModelo& m = nfcom(modeloNota()) ? documentosEletronicos().nfcom : documentosEletronicos().nfe;
        // The invoice's model chooses the set of operations: an NFCom model uses `nfcom`, any
        // other one `nfe`. The same menu entry therefore serves both.
        const auto& enviar = operacao(m.enviar);
        reabrindo([&enviar](std::int32_t cd) { enviar(cd, false); });
      });
      entrada(menu, "actnfeinutilizar", "Inutilizar", [this] {
        // The voiding answers with an invoice code. A code of 0 or less means nothing was done, so
        // neither the message nor the reopening follows.
        const std::int32_t cdsaida = operacao(documentosEletronicos().inutilizar)();
        if (cdsaida <= 0) return;
        persistence::session().interaction().inform("Inutilização realizada com sucesso.");
        Abrir(cdsaida);
      });
      entrada(menu, "actImportarArquivoXML", "Importar XML do Arquivo", [this] {
        const std::int32_t cdsaida = operacao(documentosEletronicos().importarArquivoXml)();
        // As with voiding, only a positive code stands for an invoice that can be opened.
        if (cdsaida <= 0) return;
        Abrir(cdsaida);
        persistence::session().interaction().inform("XML Importado.");
      });
      entrada(menu, "actImportarDiretorioXML", "Importar XML do diretorio", [] {
        // A whole folder names no single invoice, so the result is only a yes or no and the form
        // stays on the record it shows.
        if (operacao(documentosEletronicos().importarDiretorioXml)())
          persistence::session().interaction().inform("XML´s Importado.");
      });
      entrada(menu, "actImportarProdutoDiretorioXML", "Importar produto do XML do diretorio", [] {
        if (operacao(documentosEletronicos().importarProdutoXml)())
          persistence::session().interaction().inform("Produtos Importados.");
      });
      // The transport module installs the manifest's making before any form is built.
      if (gerarMdfe()) entrada(menu, "actGerarMDFE", "Gerar MDFE", [this] { actGerarMDFEExecute(); });
    } else {
      entrada(menu, "actnfseconfigurar", "Configurar", [] { operacao(documentosEletronicos().configurar)("nfse"); });
      // The NFS-e of the service invoice; the invoice is opened again afterwards.
      entrada(menu, "actnfseGerarEnviarSincrono", "Enviar", [this] {
        // The operation is taken before reabrindo() is called and then receives the invoice's code
        // from it.
        const auto& enviar = operacao(documentosEletronicos().nfseEnviar);
        reabrindo([&enviar](std::int32_t cd) { enviar(cd); });
      });
      entrada(menu, "actnfseConsultarNFSeRPS", "Consultar NFSe por RPS", [this] {
        const auto& consultar = operacao(documentosEletronicos().nfseConsultarRps);
        reabrindo([&consultar](std::int32_t cd) { consultar(cd); });
      });
      // A cancellation the provider took opens the invoice again and prints it.
      entrada(menu, "actnfseCancNFSe", "Cancelar NFSe", [this] {
        const std::int32_t cd = codigoNota();
        // The short circuit matters: without an invoice shown the provider is not called, and a
        // cancellation not taken ends here without reopening or printing.
        if (cd == 0 || !operacao(documentosEletronicos().nfseCancelar)(cd)) return;
        // Printing follows the reopening, so it starts from the record as it stands after the
        // cancellation.
        Abrir(cd);
        if (QAction* imprimir = acao("actimprimirsaida")) imprimir->trigger();
      });
      // The DANFSe goes where the person chooses, and the person is told the file.
      entrada(menu, "actnfsegerarpdf", "Gerar PDF", [this] {
        if (const std::int32_t cd = codigoNota()) {
          const auto pasta = persistence::session().interaction().chooseFolder("Gerar PDF");
          // An empty optional means the folder choice was cancelled; nothing is generated then.
          if (!pasta) return;
          const std::string arquivo = operacao(documentosEletronicos().nfsePdf)(cd, *pasta);
          if (!arquivo.empty()) persistence::session().interaction().inform("PDF gerado em " + arquivo);
        }
      });
      entrada(menu, "actexportarxmlnfse", "Exportar XML", [this] {
        const std::int32_t cd = codigoNota();
        if (cd == 0) return;
        // Tested before the folder is asked for, so the person does not choose one for an invoice
        // that has no XML to export.
        if (einvoice::TModelSaidaXML::dsxml(cd, 1).empty())
          throw core::ValidationError("Não há nota fiscal para ser exportada.");
        const auto pasta = persistence::session().interaction().chooseFolder("Selecione a pasta");
        if (!pasta) return;
        // The export answers with a text; an empty one passes without the message of success.
        if (!operacao(documentosEletronicos().nfseExportarXml)(cd, *pasta).empty())
          persistence::session().interaction().inform("Exportação concluída!");
      });
      // An NFS-e issued on the municipality's portal attached to the invoice shown.
      entrada(menu, "actImportarArquivoXMLNFSE", "Importar XML do arquivo", [this] {
        const std::int32_t cd = codigoNota();
        // The import needs an invoice to attach to, and its answer of 0 ends the entry without
        // reloading.
        if (cd == 0 || operacao(documentosEletronicos().nfseImportarXml)(cd) == 0) return;
        Abrir(cd);
        persistence::session().interaction().inform("XML Importado.");
      });
    }
  }
  criarAcoesDocumento();
  // Entering the payment terms first posts an item row being typed, so the
  // terms are chosen over the invoice's whole value.
  if (QWidget* condicao = findChild<QWidget*>("cbxcdcondpagto")) {
    aoEvento(condicao, [this](QEvent* e) {
      if (e->type() != QEvent::FocusIn) return false;
      // Only a row in edit or insert state is posted; posting is what brings the typed values into
      // the invoice's total.
      db::Query& it = regras_->qryitsaida();
      if (it.state() == db::Dataset::State::Edit || it.state() == db::Dataset::State::Insert)
        ui::view::acao(this, [&it] { it.post(); });
      // Returning false lets the focus event go on, so the box still receives the focus after the
      // row is posted.
      return false;
    });
  }
  // The number box: digits only; Enter opens the invoice of the number typed.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    // Leaving the box for another control of the form (not for a message box
    // or another window) checks the number typed into a new invoice.
    if (e->type() == QEvent::FocusOut) {
      // The reason of the focus change tells a move inside the form from a window being activated
      // or a popup opening. The last two do not check the number, so a message box does not set
      // off another check.
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
        ui::view::acao(this, [this] { regras_->edtcodigoExit(); });
      return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F12) {
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(regras_->qry(), 123, "saida"); });
      return true;
    }
    // Keys are turned into character codes for CodigoKeyPress(): 13 for Enter, 8 for Backspace, 22
    // for paste and the character itself for a printable key. Others, such as arrows and Tab,
    // return false above this test and act as usual.
    char32_t tecla = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tecla = 13;
    else if (k->key() == Qt::Key_Backspace) tecla = 8;
    else if (k->matches(QKeySequence::Paste)) tecla = 22;
    else if (k->text().size() == 1 && k->text()[0].isPrint()) tecla = k->text()[0].unicode();
    else return false;
    // Returning true swallows the key: "a" never reaches the box, while "7", Backspace and paste
    // go on to it below.
    if (tecla != 8 && tecla != 13 && tecla != 22 && !(tecla >= U'0' && tecla <= U'9')) return true;
    // From here on only Enter is left; the keys let through are handled by the box itself.
    if (tecla != 13) return false;
    // While the invoice is edited Enter only leaves the box (no other invoice
    // is opened over the one being typed).
    if (regras_->qry().editing()) {
      // A Tab key is sent in place of the Enter, so the focus moves on in the usual order. The box
      // then gets its focus-out event, and the branch above checks the number.
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(edtcodigo(), &tab);
      return true;
    }
    // Tells the record controller whether a new invoice may be started, read from the state of the
    // "actnovo" action.
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    return true;
  });
  // The lots and fuel origins follow the current item, the processes their note.
  db::Dataset::Listener o;
  // While the rules walk the rows (Calcular and the builders, which put the
  // cursor back on the row it was on) the side grids stay as they are.
  o.afterScroll = [this] {
    if (regras_->suspenso()) return;
    // Both side grids are filtered by the current item's `cditsaida`, so they show the lots and
    // fuel origins of that row only.
    filtrarDetalhe(regras_->qryitsaida(), regras_->qryitlotesaida(), grditlotesaida_, "cditsaida");
    filtrarDetalhe(regras_->qryitsaida(), regras_->qryorigcomb(), grdorigcomb_, "cditsaida");
  };
  // The same filter runs when the data change, because a row's key can change or the rows be
  // replaced without the cursor moving.
  o.changed = o.afterScroll;
  regras_->qryitsaida().addListener(o);
  db::Dataset::Listener n;
  n.afterScroll = [this] {
    if (regras_->suspenso()) return;
    // The processes are tied to the current complementary note by `cdsaidaefd0450`, with the same
    // pause while the rules walk the rows.
    filtrarDetalhe(regras_->qrysaidaefd0450(), regras_->qrysaidac111(), grdsaidac111_, "cdsaidaefd0450");
  };
  n.changed = n.afterScroll;
  regras_->qrysaidaefd0450().addListener(n);
}

// "Exibir": each action shows its columns when ticked and hides them when
// not; its state is kept per user (and applied again when the form opens).
void Tfrmsaida::criarExibir(QToolBar* tb) {
  auto* menu = new QMenu(QStringLiteral("Exibir"), this);
  menu->setObjectName("mnuexibir");
  std::map<std::string, QMenu*> submenus;
  for (const Exibicao& e : exibicoes()) {
    QMenu* m = menu;
    if (e.menu) {
      // The first use of a name creates a null entry, and the reference lets it be filled in
      // place. The six COFINS entries thus share one sub-menu, placed where the first of them
      // stands.
      QMenu*& sub = submenus[e.menu];
      if (!sub) sub = menu->addMenu(QString::fromUtf8(e.menu));
      m = sub;
    }
    QAction* a = m->addAction(QString::fromUtf8(e.texto));
    a->setObjectName(e.acao);
    a->setCheckable(true);
    addAction(a);
    // `triggered` comes from the person's click and not from setChecked(), so restoring the ticks
    // from code does not store them again.
    connect(a, &QAction::triggered, this, [this, a] {
      ui::view::acao(this, [this, a] { exibir(*a, true); });
    });
  }
  auto* botao = new QToolButton(tb);
  botao->setText(QStringLiteral("Exibir"));
  botao->setMenu(menu);
  // The button only opens the menu; it has no action of its own.
  botao->setPopupMode(QToolButton::InstantPopup);
  tb->addWidget(botao);
}

void Tfrmsaida::criarCamposItem(QToolBar* tb) {
  QAction* campos = tb->addAction(QString::fromUtf8("Exibir Campos (F8)"));
  campos->setObjectName("actexibircampos");
  campos->setShortcut(QKeySequence(Qt::Key_F8));
  // Window scope makes F8 work wherever the focus is in the form, the item grid included.
  campos->setShortcutContext(Qt::WindowShortcut);
  addAction(campos);
  connect(campos, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { exibirCampos(); }); });
  // Rows as high as their text while the button is down; not kept.
  QAction* altura = tb->addAction(QString::fromUtf8("Altura automática"));
  altura->setObjectName("actalturaautomatica");
  altura->setCheckable(true);
  addAction(altura);
  // `toggled` follows every change of state, so the row height matches the button also when it is
  // changed from code.
  connect(altura, &QAction::toggled, this, [this](bool on) { tbv_->setAutoRowHeight(on); });
}

// Every item column in the chooser, the visible ones ticked; on OK exactly
// the ticked ones are shown (for as long as the form is open).
void Tfrmsaida::exibirCampos() {
  // The three lists describe the columns to the chooser: fields and captions run in parallel,
  // position by position, and `visiveis` holds fields only.
  std::vector<std::string> nomes, titulos, visiveis;
  db::Query& it = regras_->qryitsaida();
  for (const widgets::Column& c : tbv_->columns()) {
    nomes.push_back(c.field);
    std::string titulo = c.caption;
    // The caption falls back to the dataset's display name and then to the field's name, so no
    // line of the chooser is blank.
    if (titulo.empty() && it.hasField(c.field)) titulo = it.field(c.field).displayName();
    titulos.push_back(titulo.empty() ? c.field : titulo);
    if (c.visible) visiveis.push_back(c.field);
  }
  // `visiveis` goes in with the columns now shown and comes back with the ticked ones; leaving the
  // chooser without OK changes no column.
  if (!ui::view::ExibirCampos(nomes, titulos, visiveis)) return;
  // Walks a copy because setColumnVisible() acts on the grid's own columns, the list columns()
  // gives a reference to. The ticks of the "Exibir" menu are not changed here.
  for (const widgets::Column& c : std::vector<widgets::Column>(tbv_->columns()))
    tbv_->setColumnVisible(c.key(), std::find(visiveis.begin(), visiveis.end(), c.field) != visiveis.end());
}

void Tfrmsaida::buscarColunaItem() {
  db::Query& q = regras_->qry();
  db::Query& it = regras_->qryitsaida();
  // Searches write into the item, so they need the invoice in edit mode and the item query open.
  if (!q.editing() || !it.active()) return;
  const QModelIndex i = tbv_->view()->currentIndex();
  const auto& cols = tbv_->columns();
  // With no current cell, or a position beyond the column list, there is no column to search for.
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
  const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
  const TTpSaida& tipo = regras_->ftela().tela.tpsaida;
  if (campo == "cddigitado") {
    // The product search for invoices; services only offered by a type that
    // computes ISS. The product's reference code when it has one goes in.
    ui::TParametroLocalizarProduto p;
    p.inicializar();
    p.tblorigem = ui::TRegistro::get_tbl_origem("saida");
    p.boservico = tipo.boiss == "S" ? std::string() : std::string("N");
    const std::int64_t cd = ui::view::LocalizarProdutoParametros(p);
    // Nothing chosen leaves the row untouched, not even in edit mode.
    if (cd == 0) return;
    const std::string digitado = ui::TRegistro::CodigoDigitadoDoProduto(cd);
    // Only a row being browsed is put into edit mode; calling edit() during an insertion is
    // avoided by testing the state.
    if (it.state() == db::Dataset::State::Browse) it.edit();
    // What goes into the cell is the code as a person would type it, so the field's usual rule
    // takes over from there.
    it.field("cddigitado").setAsString(digitado);
  } else if (campo == "cdcfop") {
    ui::TRegistro::ButtonEdit(it, "cfop", "cdcfop", false);
  } else if (campo == "nucntcusto") {
    ui::TRegistro::ButtonEdit(it, "cntcusto", "nucntcusto", false);
  } else if (campo == "nuplconta") {
    // The account's direction comes from the invoice: 1 for "S" and 2 for others. When the query
    // lacks the field the invoice counts as outgoing.
    const bool saida = !q.hasField("tpentsai") || q.field("tpentsai").asString() == "S";
    ui::TRegistro::ButtonEdit(it, "plconta", "nuplconta", false, saida ? 1 : 2);
  } else if (campo == "nupedido") {
    itensPedido();
  } else if (campo == "nuentrada") {
    itensCompra();
  } else if (campo == "nuordserv") {
    itensOrdServ();
  } else if (campo == "cdorcamento" || campo == "cdordproducao") {
    // The code chosen goes into the cell as if typed: its rule checks it.
    const std::int64_t cd =
        campo == "cdorcamento" ? ui::view::LocalizarOrcamento() : ui::PesquisarTabela("ordproducao");
    if (cd == 0) return;
    if (it.state() == db::Dataset::State::Browse) it.edit();
    it.field(campo).setInt64(cd);
  } else if (campo == "cdordcompra" && q.field("cdfornecedor").isNull()) {
    focar(q, "cdfornecedor");
    throw core::ValidationError("Selecione um fornecedor antes de selecionar uma ordem de compra.");
  }
}

// With `guardar` false the columns are set but nothing is stored; aoMostrar() uses this to apply
// ticks that were just restored.
void Tfrmsaida::exibir(const QAction& a, bool guardar) {
  const std::string nome = a.objectName().toStdString();
  for (const Exibicao& e : exibicoes()) {
    if (nome != e.acao) continue;
    for (const char* c : e.campos) colunaItem(c, a.isChecked());
  }
  // The IRRF of the whole invoice (base, rate, value, withholding) goes with its item columns.
  if (nome == "actexibirirrf")
    if (QWidget* p = findChild<QWidget*>("pnlirrf")) p->setVisible(a.isChecked());
  if (guardar)
    if (app::TSessao* s = app::TSessao::instance()) app::view::SalvarAcaoMarcada(this, &a, s->usuario);
}

// Takes the person to a field named by the rules. A header field is found through its widget's
// name, an item or lot field through its grid's column.
void Tfrmsaida::focar(db::Dataset& ds, const std::string& campo) {
  if (&ds == &regras_->qry()) {
    // Tried in this order: for `cdcondpagto` first "edtcdcondpagto", which does not exist, then
    // "cbxcdcondpagto", which does.
    const std::string nomes[] = {"edt" + campo, "cbx" + campo, campo};
    for (const std::string& n : nomes)
      if (QWidget* w = findChild<QWidget*>(QString::fromStdString(n), Qt::FindChildrenRecursively)) {
        // A hidden widget cannot take the focus, so the next name is tried; when none is visible
        // the focus stays where it is.
        if (!w->isVisible()) continue;
        w->setFocus();
        return;
      }
    return;
  }
  // Only the items and the lots have a grid to go to; any other dataset is ignored.
  widgets::DataGrid* g = &ds == &regras_->qryitsaida() ? tbv_ : &ds == &regras_->qryitlotesaida() ? grditlotesaida_
                                                                                                 : nullptr;
  if (!g) return;
  const int col = g->model().columnOf(campo);
  const int row = g->model().currentRow();
  // The current row is kept and only the column changes. Without a row or with an unknown column
  // the grid still gets the focus, on whatever cell it was.
  if (col >= 0 && row >= 0) g->view()->setCurrentIndex(g->model().index(row, col));
  g->view()->setFocus();
}

// Does nothing until the item grid exists, since the controller may ask before criarCampos() has
// made it. Fields are named without the grid's prefix.
void Tfrmsaida::colunaItem(const std::string& campo, bool visivel) {
  if (tbv_) tbv_->setColumnVisible(std::string("tbv") + campo, visivel);
}

// With true, locks the item fields except those of colunasTag1(); with false, frees what it locked
// itself. `travadas_` carries the list from one call to the other.
void Tfrmsaida::travarItens(bool somenteTag1) {
  db::Query& it = regras_->qryitsaida();
  if (!it.active()) return;
  if (somenteTag1) {
    for (int i = 0; i < it.fieldCount(); ++i) {
      const db::FieldDef& d = it.fieldDef(i);
      // A field already read-only is passed over and not remembered, so unlocking does not open
      // one that was closed for another reason. This also makes a second lock harmless: the set is
      // kept as it was.
      if (d.kind != db::FieldKind::Data || d.readOnly) continue;
      // Field names may come in upper case from the database, while the exceptions are listed in
      // lower case.
      const std::string n = core::lowerAscii(d.name);
      if (colunasTag1().count(n)) continue;
      it.setReadOnly(d.name, true);
      travadas_.insert(n);
    }
    return;
  }
  for (const std::string& n : travadas_)
    if (it.hasField(n)) it.setReadOnly(n, false);
  // Emptied so that the next lock starts afresh and a second unlock frees nothing.
  travadas_.clear();
  // Browsing keeps every column read-only again.
  controlador().set_readonly_dados(!regras_->qry().editing());
}

// ================================================================ registration

void registerForms() {
  // The simple-table form of the series checks a series number by its model's rule.
  masterdata::TRegrasTabela1::regraSerieDoModelo() = &TModelDocFiscalICMS::CheckNuserieInteger;
  // Registers a factory and not a form: the form is built when its action asks for it, with the
  // owner given then.
  app::view::registerModuleForm("actsaida", [](QWidget* owner) -> QWidget* { return new Tfrmsaida(owner); });
  app::view::registerModuleForm("acttpsaida", [](QWidget* owner) -> QWidget* { return new Tfrmtpsaida(owner); });
  // Openers work on the form that is already open and do nothing when there is none.
  app::registerOpener("tpsaida", [](std::int64_t codigo) {
    if (Tfrmtpsaida* f = Tfrmtpsaida::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actconsultasaida",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaSaida(owner); });
  // The tree's nodes are registered by function under the form's name, so access rights can list
  // them without building the window.
  app::RegistrarArvoreDireitos(TControllerConsultaSaida::kForm, &TControllerConsultaSaida::Nos);
  // The generate-invoice dialog opens the invoice form through the main window.
  TControllerGerarSaida::aberturas().novaVendaPedido = [](sales::TPedido& pedido, std::int32_t cdtpsaida) {
    // The order of the steps is what makes this hook work: the main window's action opens the
    // form, and only then can ativo() find it. A refused action ends the hook with no invoice
    // built. The return leaves after the first main window, so the invoice is built once.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
        if (!janela->executarAcao("actsaida")) return;
        if (Tfrmsaida* f = Tfrmsaida::ativo()) f->NovoPedido(pedido, cdtpsaida);
        return;
      }
  };
  TControllerGerarSaida::aberturas().novaVendaOrdCompra = [](purchasing::TOrdCompra& ordcompra, std::int32_t cdtpsaida) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
        if (!janela->executarAcao("actsaida")) return;
        // Novo() is chosen by its arguments: a purchase order and a service order go through the
        // same controller class with different overloads.
        if (Tfrmsaida* f = Tfrmsaida::ativo()) TControllerSaidaNovoOrdserv::Novo(*f, ordcompra, cdtpsaida);
        return;
      }
  };
  // Besides the order and the invoice type, this hook carries history, collection type and payment
  // type to the new invoice.
  TControllerGerarSaida::aberturas().novaVendaOrdServ = [](services::TOrdServ& ordserv, std::int32_t cdtpsaida,
                                                           const std::string& dshistorico, std::int32_t cdtpcobranca,
                                                           std::int32_t cdtpag) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
        if (!janela->executarAcao("actsaida")) return;
        if (Tfrmsaida* f = Tfrmsaida::ativo())
          TControllerSaidaNovoOrdserv::Novo(*f, ordserv, dshistorico, cdtpcobranca, cdtpag, cdtpsaida);
        return;
      }
  };
  TControllerGerarSaida::aberturas().novaVendaTransporte = [](const std::vector<std::int32_t>& itens,
                                                              std::int32_t cdtpsaida, core::Date data) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
        if (!janela->executarAcao("actsaida")) return;
        // Fetched once and tested before the choice below, as both branches need the open form.
        Tfrmsaida* f = Tfrmsaida::ativo();
        if (!f) return;
        // A single dispatch item has a builder of its own; two or more go as a list to the other
        // one, with the same date and type.
        if (itens.size() == 1) TControllerSaidaNovoItTransporte::Novo(*f, itens.front(), data, cdtpsaida);
        else TConttrollerSaidaNovoItTransporteLista::Novo(*f, itens, data, cdtpsaida);
        return;
      }
  };
  // Shows an invoice that already exists, so it goes through the general opener by table name and
  // code and not through a builder.
  TControllerGerarSaida::aberturas().abrirNota = [](std::int32_t cdsaida) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
        app::Abrirformulario(*janela, "saida", cdsaida);
        return;
      }
  };
  // "Gerar Nota" of the sales-order form and "Gerar Nota Fiscal" of the
  // order manager open the generate-invoice dialog for the order.
  sales::documentosPedido().gerarNota = [](const sales::TparamPedido& p) {
    // The order form gets the invoice's code back, or 0 when the dialog was cancelled or the type
    // does not generate directly.
    return TfrmdlgGerarSaida::GerarSaida_Pedido(p);
  };
  // "Gerar Nota Fiscal" of the rental form.
  services::documentosLocacao().gerarNota = [](std::int32_t cdlocacao) {
    return TfrmdlgGerarSaida::GerarSaida(cdlocacao);
  };
  // (The manager's other dialogs, installed before, are kept.)
  sales::DialogosManagerPedido manager = sales::dialogosManagerPedido();
  manager.gerarNota = [](const sales::ParamNotaPedido& p) {
    // The manager has its own parameter type, so its fields are copied to the one the dialog
    // takes.
    sales::TparamPedido pedido;
    pedido.cdpedido = p.cdpedido;
    pedido.cdcliente = p.cdcliente;
    pedido.cdcondpagto = p.cdcondpagto;
    pedido.cdtpag = p.cdtpag;
    const std::int32_t cdsaida = TfrmdlgGerarSaida::GerarSaida_Pedido(pedido);
    // Opens the invoice only when there is a code: after a cancelled dialog, or with a type that
    // opens the form itself, the result is 0. The hook is tested because it is a replaceable
    // function.
    if (cdsaida > 0 && TControllerGerarSaida::aberturas().abrirNota) TControllerGerarSaida::aberturas().abrirNota(cdsaida);
  };
  // Set back as a whole: the copy taken above holds the dialogs installed earlier plus the new
  // one, so nothing else is lost.
  sales::setDialogosManagerPedido(std::move(manager));
  // The invoice search and what it does to the selected invoices.
  ui::view::registrarPesquisaSaida();
  // Its NF-e send and the NF-e actions of the selected invoices are the
  // electronic invoices' (einvoice::view::registerForms installs them).
  ui::acoesNotaFiscal().imprimir = [](std::int32_t cdreport, const std::vector<std::int64_t>& cdsaidas,
                                      bool visualizar) {
    const std::string empresa = core::formatInt(persistence::session().cdempresa());
    reports::TParamReport p;
    // Fills the parameters with their defaults first; the values set afterwards would otherwise be
    // overwritten.
    p.inicializar();
    p.cdreport = cdreport;
    p.bomostrarpreview = visualizar;
    // Without a preview the output is sent to the printer.
    if (!visualizar) p.dssaida = "printer";
    // The bill takes one invoice's code with the company as its second
    // condition; the other prints a WHERE text over the invoices.
    if (cdreport == 325) {
      // For this report the two conditions are bare codes and not SQL: the company here and one
      // invoice at a time in the loop. Invoices 7 and 9 give two prints, the first with "7" and
      // the second with "9".
      p.sqlwhere2 = empresa;
      for (std::int64_t c : cdsaidas) {
        p.sqlwhere = core::formatInt(c);
        reports::TfrmPrint::print(p);
      }
      return;
    }
    std::vector<std::string> codigos;
    for (std::int64_t c : cdsaidas) codigos.push_back(core::formatInt(c));
    // The other reports get all invoices in one print. For company 1 and invoices 7 and 9 the text
    // is "where saida.cdempresa=1 and saida.cdsaida in (7, 9) ". The codes are integers turned
    // into text, so no quoting is needed.
    p.sqlwhere = "where saida.cdempresa=" + empresa + " and saida.cdsaida in (" + core::join(codigos, ", ") + ") ";
    reports::TfrmPrint::print(p);
  };
  // This is what a call to open "saida" by code comes to: the open form loads the invoice, its
  // code narrowed to the 32 bits that Abrir() takes.
  app::registerOpener("saida", [](std::int64_t codigo) {
    if (Tfrmsaida* f = Tfrmsaida::ativo()) f->Abrir(static_cast<std::int32_t>(codigo));
  });
}

}  // namespace orvane::invoicing::view
