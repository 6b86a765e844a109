/*
 * Runs the goods-receipt screen: a header query with eight detail queries tied to it, the editors
 * and grids bound to them, and the actions on the entry shown. Opening the header opens the
 * details, and each scroll of the header refreshes rules, hints, filters, XML text and
 * consultation tab. Business decisions go to regras_ and storage to the record controller. The
 * constructor's order matters: queries first, then the widgets bound to them, then the rules that
 * use both. Several actions that change stored data reopen the entry to show it.
 */
#include "receipts/entries/view/entrada.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "einvoice/issue/zazi/cte_report.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/controller/form_entrada.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/model/entrada.h"
#include "receipts/entries/view/copiar_entrada.h"
#include "receipts/entries/view/cte_desacordo.h"
#include "receipts/entries/view/markup_entrada.h"
#include "receipts/xmlimport/controller/entrada_importar_xml.h"
#include "receipts/xmlimport/controller/importar_xml.h"
#include "receipts/xmlimport/controller/importacao_entrada_xml.h"
#include "receipts/xmlimport/view/entrada_importar_xml.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_ordcompra.h"
#include "core/errors.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "accounting/apportionment/controller/rateio.h"
#include "accounting/apportionment/view/rateio.h"
#include "session/classe/catalogo.h"
#include "finance/bank/settlements/view/baixa.h"
#include "finance/titles/instalments/view/gerar_parcelamento.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "core/text.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "ui/record/view/campos_documento.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/exibircampos.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/search/view/localizar_saida.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"

namespace orvane::receipts::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// The item grid as the rules see it: columns shown or hidden by field.
class Tfrmentrada::Colunas final : public ColunasEntrada {
 public:
  // Holds the item grid by reference, so that grid must exist before this object and outlive its
  // use. The payables grid is set afterwards through pagar.
  explicit Colunas(widgets::DataGrid& g) : g_(g) {}
  void setColumnVisible(const std::string& c, bool v) override { g_.setColumnVisible(c, v); }
  // Does nothing until pagar is set. The key is looked for among the payables grid's columns
  // first, so a rule may name a column that this grid does not have.
  void setPayableColumnVisible(const std::string& c, bool v) override {
    if (!pagar) return;
    for (const widgets::Column& col : pagar->columns())
      if (col.key() == c) pagar->setColumnVisible(c, v);
  }
  widgets::DataGrid* pagar = nullptr;
  // A column the grid does not have counts as hidden, the same answer as for one that is there but
  // not shown.
  bool columnVisible(const std::string& c) const override {
    for (const widgets::Column& col : g_.columns())
      if (col.key() == c) return col.visible;
    return false;
  }

 private:
  widgets::DataGrid& g_;
};

namespace {

widgets::Column largura(widgets::Column c, int pixels) {
  c.width = pixels;
  return c;
}

// The item grid's columns in their order (field, caption); the first ones
// listed in kVisiveis start shown, the rest are shown by the entry type, the
// column views or the column chooser.
struct ColunaItem {
  const char* campo;
  const char* titulo;
};
// Built once and shared by later forms. The order here is the order of the grid as designed; a
// field the item query does not return is skipped in criarPaginas, so an entry here does not
// require the column to exist in the database.
const std::vector<ColunaItem>& colunasItem() {
  static const std::vector<ColunaItem> c = {
      {"nusaida", "Nota Fiscal"}, {"cdordcompra", "Ordem de Compra"}, {"cdordproducao", "Ord Produção"},
      {"cdcfop", "CFOP"}, {"cddigitado", "Código"}, {"cdmodbcicms", "Mod BC ICMS"},
      {"cdmodbcsticms", "Mod BC ICMS ST"}, {"nmproduto", "Produto"}, {"nuclfiscal", "NCM"}, {"nmunidade", "UN"},
      {"qtitem", "Quantidade"}, {"qtsaida", "Qtd Saída"}, {"vlunitario", "Vl Unitário"},
      {"boajustetotal", "Ajuste Total"}, {"vltotal", "Total"}, {"vlcontabil", "Contábil"}, {"nusticms", "ST ICMS"},
      {"boalteracustomedio", "Altera Custo Médio"}, {"prdesconto", "% Desconto"}, {"vldesconto", "Desconto"},
      {"vloutdespesa", "Outras Despesas"}, {"vlseguro", "Seguro"}, {"vlfrete", "Frete"},
      {"borecuperaicms", "Recupera ICMS"}, {"vlbaseicms", "Base ICMS"}, {"alicms", "% ICMS"},
      {"boicmsajuste", "Ajuste ICMS"}, {"vlicms", "ICMS"}, {"cdspedc197ajuste", "Código Ajuste ICMS"},
      {"vlbaseicmsajuste", "Base ICMS Ajuste"}, {"alicmsajuste", "% ICMS Ajuste"}, {"vlicmsajuste", "ICMS Ajuste"},
      {"boicmscreditoajuste", "Ajuste ICMS Crédito"}, {"vlbaseicmsntributavel", "Base ICMS Não Tributável"},
      {"vlbaseicmsred", "Base ICMS Reduzida"}, {"alicmsred", "% Redução BC ICMS"},
      {"vlbaseicmssubtrib", "Base ICMS Sub Trib"}, {"prmrgvladicionadoicmssubtrib", "% Margem Valor Agregado"},
      {"alicmssubtrib", "% ICMS Sub Trib"}, {"vlicmssubtrib", "ICMS Sub Trib"}, {"borecuperaipi", "Recupera IPI"},
      {"nustipi", "ST IPI"}, {"vlbaseipi", "Base IPI"}, {"alipi", "% IPI"}, {"vlipi", "IPI"},
      {"borecuperapis", "Recupera PIS"}, {"nustpis", "ST PIS"}, {"vlbasepis", "Base PIS"}, {"alpis", "% PIS"},
      {"vlpis", "PIS"}, {"borecuperacofins", "Recupera COFINS"}, {"nustcofins", "ST COFINS"},
      {"vlbasecofins", "Base COFINS"}, {"alcofins", "% COFINS"}, {"vlcofins", "COFINS"},
      {"psliquido", "Peso Líquido"}, {"psbruto", "Peso Bruto"}, {"prvigor", "% VIGOR"},
      {"vlcustomedio", "Custo Médio"}, {"dtfabricacao", "Data Fabricação"}, {"dtvalidade", "Data Validade"},
      {"borecuperaajusteicms", "Recuperar ICMS CIAPI"}, {"bobaseipiajuste", "Ajuste Base IPI"},
      {"bobaseicmsajuste", "Ajuste Base ICMS"}, {"vlicmsdifaliquota", "ICMS Diferencial Alíquota"},
      {"bodiferencialaliquota", "Diferencial de Alíquota"}, {"borecuperaipiespecial", "Recupera IPI Especial"},
      {"bobasepisajuste", "Ajuste Base PIS"}, {"bobasecofinsajuste", "Ajuste Base COFINS"},
      {"vlcustobruto", "Custo Bruto"}, {"vlprecoanterior", "Preço Anterior"}, {"prfrete", "% Frete"},
      {"cdbccalculocredito", "Código Base Cálculo Crédito"}, {"vfcpst", "FCP ST"},
      {"dsinfadicional", "Informação Adicional"}, {"borateio", "Rateio"}, {"nucntcusto", "Cód Centro Custo"},
      {"nmcntcusto", "Centro Custo"}, {"nuplconta", "Nº Plano Contas"}, {"nmplconta", "Plano Contas"},
      {"boajusteipi", "Ajuste IPI"}, {"cdnaturezafrete", "Natureza Frete"}, {"nukm", "KM"},
      {"bogerafinanceiro", "Gerar Financeiro"}, {"cdorigem", "Origem"}, {"cdfuncionario", "Cód Funcionário"},
      {"nmfuncionario", "Funcionário"}, {"cdunidadetributavel", "Cód Un Tributável"},
      {"nmunidadetributavel", "Unid Tributável"}, {"qtitemtributavel", "Qtd Tributável"},
      {"vlunitariotributavel", "Vl Unitário Tributável"}, {"vicmsop", "ICMS Operação"}, {"pdif", "% Diferimento"},
      {"vicmsdif", "ICMS Diferido"}, {"bobasesemicms", "Base PIS/COFINS sem ICMS"}, {"qthora", "Qtd Hora"},
      {"nucotacao", "Nº Cotação"}, {"nuitem", "Nº Item"}, {"cdtpitordcompra", "Tipo Lote"},
      {"cdtpflorada", "Tipo Florada"}, {"cdorcamento", "Orçamento"}, {"nulote", "Nº Lote"},
      {"bobasesemipi", "Base PIS/COFINS sem IPI"}, {"nucstibscbs", "ST IBS/CBS"}, {"nucclasstrib", "C Class Trib"},
      {"vbcibscbs", "Base Cálculo IBS/CBS"}, {"predaliq", "% Red IBS/CBS"}, {"pcbs", "% CBS"}, {"vcbs", "Vl CBS"},
      {"pibsuf", "% IBS UF"}, {"vibsuf", "Vl IBS UF"}, {"pibsmun", "% IBS Municipal"}, {"vibsmun", "Vl IBS Municipal"},
  };
  return c;
}
// The columns shown before the user's stored layout, the column views and the rules of the entry
// type have their say. A column left out here still exists in the grid and can be ticked in the
// chooser.
const std::set<std::string>& visiveis() {
  static const std::set<std::string> v = {"cdcfop", "cddigitado", "nmproduto", "nuclfiscal", "nmunidade", "qtitem",
                                          "vlunitario", "vltotal", "nusticms", "nucstibscbs", "nucclasstrib",
                                          "vbcibscbs", "predaliq", "pcbs", "vcbs", "pibsuf", "vibsuf", "pibsmun",
                                          "vibsmun"};
  return v;
}
// Columns the user cannot type into. Several are names joined from other tables by the item query,
// such as nmproduto and nmcntcusto, and are changed by choosing another code rather than by
// editing the text.
const std::set<std::string>& somenteLeituraItem() {
  static const std::set<std::string> v = {"nmproduto", "nuclfiscal", "nmunidade", "qtsaida", "vlcontabil",
                                          "vlcustobruto", "vlprecoanterior", "nmplconta",
                                          "nmunidadetributavel", "nmcntcusto", "nmfuncionario"};
  return v;
}
// Columns with a footer total. Rates and unit prices are absent, since adding them up over the
// items would mean nothing.
const std::set<std::string>& somadas() {
  static const std::set<std::string> v = {"qtitem", "vltotal", "vlcontabil", "vldesconto", "vloutdespesa", "vlseguro",
                                          "vlfrete", "vlbaseicms", "vlicms", "vlicmssubtrib", "vlbaseipi", "vlipi",
                                          "vlpis", "vlcofins", "psliquido", "psbruto"};
  return v;
}

// The item cells: the quantity already returned blue when it covers the
// item, green while it covers part of it; a value typed by hand (its flag
// "S") and what it gives purple, all bold.
widgets::RowStyle estiloItem(const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
  constexpr unsigned azul = 0xFF0000u, verde = 0x008000u, roxo = 0x800080u;
  // A missing field or a null counts as zero here and as not ticked in sim below, so a row still
  // being filled in can be drawn without errors.
  auto n = [&d](const char* c) { return !d.hasField(c) || d.field(c).isNull() ? 0.0 : d.field(c).asDouble(); };
  auto sim = [&d](const char* c) { return d.hasField(c) && !d.field(c).isNull() && d.field(c).asString() == "S"; };
  if (campo == "qtsaida") {
    const double saida = n("qtsaida");
    if (saida > 0) {
      // With an item of 10, a returned quantity of 4 is green and one of 10 or more is blue. Zero
      // returned leaves the style as it came in.
      s.color = saida >= n("qtitem") ? azul : verde;
      s.bold = true;
    }
    return s;
  }
  // Each group pairs the columns to colour with the flags that colour them, where one flag is
  // enough. vlicms, for instance, turns purple when either its own value or its base was typed by
  // hand, because a typed base changes the value worked out from it.
  static const std::vector<std::pair<std::vector<std::string>, std::vector<const char*>>> kAjustes = {
      {{"vlbasecofins", "vlcofins", "alcofins", "nustcofins"}, {"bobasecofinsajuste"}},
      {{"vlbasepis", "vlpis", "alpis", "nustpis"}, {"bobasepisajuste"}},
      {{"vlbaseipi", "alipi", "nustipi"}, {"bobaseipiajuste"}},
      {{"vlbaseicms", "alicms", "nusticms"}, {"bobaseicmsajuste"}},
      {{"vlicms"}, {"boicmsajuste", "bobaseicmsajuste"}},
      {{"vlipi"}, {"boajusteipi", "bobaseipiajuste"}},
      {{"vltotal", "qtitem", "vlunitario"}, {"boajustetotal"}},
  };
  // The first group holding the column decides and the search stops there. A column should
  // therefore stand in one group only, with its flags listed together.
  for (const auto& [campos, flags] : kAjustes) {
    if (std::find(campos.begin(), campos.end(), campo) == campos.end()) continue;
    for (const char* f : flags)
      if (sim(f)) {
        s.color = roxo;
        s.bold = true;
      }
    break;
  }
  return s;
}

// The item columns chosen from a list of codes with their names: the list,
// its key and the text shown.
void listaItem(widgets::Column& k) {
  struct Lista {
    const char *campo, *lista, *chave, *texto;
  };
  static const Lista kListas[] = {
      {"nustipi", "stipi", "nustipi", "nmstipi"},
      {"nustpis", "stpisentrada", "nustpis", "nmstpis"},
      {"cdorigem", "origem", "cdorigem", "nmorigem"},
      {"nusticms", "sticms", "nusticms", "nmsticms"},
      {"nustcofins", "stcofinsentrada", "nustcofins", "nmstcofins"},
      {"cdtpflorada", "tpflorada", "cdtpflorada", "nmtpflorada"},
      {"cdmodbcicms", "modbcicms", "cdmodbcicms", "nmmodbcicms"},
      {"nucstibscbs", "cstibscbs", "nucstibscbs", "nmcstibscbs1"},
      {"cdmodbcsticms", "modbcsticms", "cdmodbcsticms", "nmmodbcsticms"},
      {"cdtpitordcompra", "tpitordcompra", "cdtpitordcompra", "nmtpitordcompra"},
      {"cdnaturezafrete", "naturezafrete", "cdnaturezafrete", "nmnaturezafrete"},
      {"cdbccalculocredito", "bccalculocredito", "cdbccalculocredito", "nmbccalculocredito"},
      {"cdspedc197ajuste", "spedc197ajuste", "cdspedc197ajuste", "nmspedc197ajuste"},
  };
  for (const Lista& l : kListas) {
    if (k.field != l.campo) continue;
    try {
      // The column keeps the address of the query returned, so the list is the data module's own
      // and must stay alive as long as the grid uses it. Nothing is copied here.
      db::Query& q = persistence::dtmmain().RetornarDataSourceTabela(l.lista);
      // A list that is closed, or lacks its key or text field, is not attached, and the column
      // then shows and takes the plain code.
      if (!q.active() || !q.hasField(l.chave) || !q.hasField(l.texto)) return;
      k.lookup = &q;
      k.lookupKey = l.chave;
      k.lookupList = l.texto;
    } catch (const std::exception&) {
      // Without its list the column keeps the plain code.
    }
    return;
  }
}

// Each user's column layouts of the form's grids.
ui::TControllerCxGrid& layoutsEntrada() {
  // One store serves the item grid and the consultation grid of this form. Their layouts are kept
  // apart by the key, made of user, form name and grid name.
  static ui::TControllerCxGrid l;
  return l;
}

// Whether the fiscal document model is a transport document (its DACTE prints).
bool documentoTransporte(const std::string& modelo) {
  // An empty model answers false without a query. Otherwise the flag bocte of the model's row
  // decides.
  return !modelo.empty() && persistence::TGetSQL::getStr("select bocte from docfiscalicms where nudocfiscalicms = :m",
                                                         {{"m", modelo}}) == "S";
}

// The hints of the header's names: the supplier's, customer's and carrier's
// documents and addresses, the CFOP's description.
void dicas(QWidget& form, const db::Dataset& q) {
  // Gives 0 for no row, no such field or a null, so the callers below need a single test before
  // looking a record up.
  auto codigo = [&q](const char* c) {
    // An entry being inserted counts as a row even while the dataset is otherwise empty, so the
    // hints appear as codes are typed on a new entry.
    const bool linha = q.active() && (!q.isEmpty() || q.editing());
    return !linha || !q.hasField(c) || q.field(c).isNull() ? std::int64_t{0} : q.field(c).asInt64();
  };
  // An empty text clears the hint. That is why each call passes one when its code is 0: otherwise
  // the hint of the previous entry's supplier would stay on the widget.
  auto dica = [&form](const char* nome, const std::string& texto) {
    if (auto* w = form.findChild<QWidget*>(QString::fromLatin1(nome))) {
      QString t = QString::fromStdString(texto);
      // The text may break its lines with carriage returns, and a tooltip breaks on newlines.
      t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
      w->setToolTip(t);
    }
  };
  const std::int64_t empresa = persistence::session().cdempresa();
  const std::int64_t fornecedor = codigo("cdfornecedor");
  dica("txtnmfornecedor", fornecedor != 0 ? masterdata::TFornecedor::hintRzsocialDireto(fornecedor) : std::string());
  masterdata::TCliente cliente;
  const std::int64_t cdcliente = codigo("cdcliente");
  // A customer without its person type has no document to show.
  dica("txtnmcliente", cdcliente != 0 && cliente.Select(empresa, cdcliente) && !cliente.tppessoa.empty()
                           ? cliente.hint_rzsocial()
                           : std::string());
  const std::int64_t transportadora = codigo("cdtransportadora");
  dica("txtnmtransportadora",
       transportadora != 0 ? masterdata::TTransportadora::hintRzsocialDireto(transportadora) : std::string());
  const std::int64_t cfop = codigo("cdcfop");
  dica("txtnmcfop", cfop != 0 ? persistence::TGetSQL::getStr("select dscfop from cfop where cdcfop=:c", {{"c", cfop}})
                              : std::string());
}

}  // namespace

// Returns the slot itself by reference, so the constructor and destructor can assign to it. It
// holds the first form opened and goes back to null when that form is destroyed; a second form
// open at the same time is not recorded.
Tfrmentrada*& Tfrmentrada::ativo() {
  static Tfrmentrada* f = nullptr;
  return f;
}

// Builds the form in dependent steps: queries, an empty opening, editors and pages, the record
// controller, the rules, the dataset handlers, then the actions. Moving a step up usually breaks
// it, because the pages create the grids the rules need and the double-click links look widgets up
// by name.
Tfrmentrada::Tfrmentrada(QWidget* owner) : RecordFormWindow(owner, "frmentrada", "Compra") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // Left joins keep an entry whose supplier, customer, carrier or terms are not filled in. Codes
  // are numbered per company, so the joins compare the company too, except CFOP, which is joined
  // by its code alone. CT is the same table a second time: the transport entry this one points to
  // through CDENTRADACT.
  qry_->setSql(
      "SELECT E.*, CT.DTEMISSAO AS DTEMISSAOCT, CT.DTSAIDA AS DTENTRADACT, CT.VLTOTAL AS VLTOTALCT, "
      "FCT.NMFORNECEDOR AS NMFORNECEDORCT, PC.NMPLCONTA, F.RZSOCIAL AS RZSOCIALF, F.NMFORNECEDOR, "
      "C.RZSOCIAL AS RZSOCIALC, C.NMCLIENTE, CP.NMCONDPAGTO, CF.NMCFOP, T.NMTRANSPORTADORA, CC.NMCNTCUSTO "
      "FROM ENTRADA E "
      "LEFT JOIN ENTRADA CT ON CT.CDEMPRESA=E.CDEMPRESA AND CT.CDENTRADA=E.CDENTRADACT "
      "LEFT JOIN FORNECEDOR FCT ON FCT.CDEMPRESA=CT.CDEMPRESA AND FCT.CDFORNECEDOR=CT.CDFORNECEDOR "
      "LEFT JOIN PLCONTA PC ON PC.CDEMPRESA=E.CDEMPRESA AND PC.CDPLCONTA=E.CDPLCONTA "
      "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=E.CDEMPRESA AND F.CDFORNECEDOR=E.CDFORNECEDOR "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=E.CDEMPRESA AND C.CDCLIENTE=E.CDCLIENTE "
      "LEFT JOIN CONDPAGTO CP ON CP.CDEMPRESA=E.CDEMPRESA AND CP.CDCONDPAGTO=E.CDCONDPAGTO "
      "LEFT JOIN CFOP CF ON CF.CDCFOP=E.CDCFOP "
      "LEFT JOIN TRANSPORTADORA T ON T.CDEMPRESA=E.CDEMPRESA AND T.CDTRANSPORTADORA=E.CDTRANSPORTADORA "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=E.CDEMPRESA AND CC.CDCNTCUSTO=E.CDCNTCUSTO "
      "WHERE E.CDEMPRESA=:CDEMPRESA AND E.CDENTRADA=:CDENTRADA");
  // The select reads many tables, so the one that takes the edits is named. The joined names are
  // there to be shown.
  qry_->setUpdateTable("entrada");
  qryitentrada_ = std::make_unique<db::Query>(con);
  qryitentrada_->setSql(
      "SELECT I.*, P.NMPRODUTO, P.CDTPPRODUTO, P.NUCLFISCAL, P.NUSTICMS AS NUSTICMSPRODUTO, U.NMUNIDADE, "
      "CC.NMCNTCUSTO, PC.NMPLCONTA, FU.NMFUNCIONARIO, UT.NMUNIDADE AS NMUNIDADETRIBUTAVEL, TP.BOLOTE, "
      "TP.BOMEDICAMENTO FROM ITENTRADA I "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN TPPRODUTO TP ON TP.CDEMPRESA=P.CDEMPRESA AND TP.CDTPPRODUTO=P.CDTPPRODUTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "LEFT JOIN UNIDADE UT ON UT.CDEMPRESA=I.CDEMPRESA AND UT.CDUNIDADE=I.CDUNIDADETRIBUTAVEL "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN PLCONTA PC ON PC.CDEMPRESA=I.CDEMPRESA AND PC.CDPLCONTA=I.CDPLCONTA "
      "LEFT JOIN FUNCIONARIO FU ON FU.CDEMPRESA=I.CDEMPRESA AND FU.CDFUNCIONARIO=I.CDFUNCIONARIO "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDENTRADA=:CDENTRADA ORDER BY I.CDITENTRADA");
  qryitentrada_->setUpdateTable("itentrada");
  // Ties the items to the header's row. The detail queries below are tied the same way, and none
  // has its company or entry set by hand in this constructor.
  qryitentrada_->setMaster(qry_.get());
  // Every lot row of the entry; the lot grid shows those of the current item.
  qryitloteentrada_ = std::make_unique<db::Query>(con);
  qryitloteentrada_->setSql(
      "SELECT L.* FROM ITLOTEENTRADA L WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDITENTRADA IN (SELECT CDITENTRADA FROM "
      "ITENTRADA WHERE CDEMPRESA=:CDEMPRESA AND CDENTRADA=:CDENTRADA) ORDER BY L.CDITLOTEENTRADA");
  qryitloteentrada_->setUpdateTable("itloteentrada");
  qryitloteentrada_->setMaster(qry_.get());
  qryautpagto_ = std::make_unique<db::Query>(con);
  // The user table is joined three times because three different users can approve a payable: the
  // approval itself, the financial one and the accounts-payable one. Payables are listed by due
  // date, with their code settling the order of equal dates.
  qryautpagto_->setSql(
      "SELECT A.*, PC.NMPLCONTA, CC.NMCNTCUSTO, UA.NMUSUARIO, UF.NMUSUARIO AS NMUSUARIOFINANCEIRO, "
      "UP.NMUSUARIO AS NMUSUARIOAUTPAGTO, S.NUCOR FROM AUTPAGTO A "
      "LEFT JOIN PLCONTA PC ON PC.CDEMPRESA=A.CDEMPRESA AND PC.CDPLCONTA=A.CDPLCONTA "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=A.CDEMPRESA AND CC.CDCNTCUSTO=A.CDCNTCUSTO "
      "LEFT JOIN USUARIO UA ON UA.CDUSUARIO=A.CDUSUARIOAPROVACAO "
      "LEFT JOIN USUARIO UF ON UF.CDUSUARIO=A.CDUSUARIOAPROVACAOFINANCEIRO "
      "LEFT JOIN USUARIO UP ON UP.CDUSUARIO=A.CDUSUARIOAUTPAGTO "
      "LEFT JOIN STAUTPAGTO S ON S.CDSTAUTPAGTO=A.CDSTAUTPAGTO "
      "WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDENTRADA=:CDENTRADA ORDER BY A.DTVENCIMENTO, A.CDAUTPAGTO");
  qryautpagto_->setUpdateTable("autpagto");
  qryautpagto_->setMaster(qry_.get());
  qryentradaxml_ = std::make_unique<db::Query>(con);
  qryentradaxml_->setSql("SELECT * FROM ENTRADAXML WHERE CDEMPRESA=:CDEMPRESA AND CDENTRADA=:CDENTRADA");
  qryentradaxml_->setUpdateTable("entradaxml");
  qryentradaxml_->setMaster(qry_.get());

  // The EFD notes of the entry with the processes they cite (every process of
  // the entry; the process grid shows those of the current note), and its
  // ICMS adjustments.
  qryentradaefd0450_ = std::make_unique<db::Query>(con);
  qryentradaefd0450_->setSql(
      "SELECT * FROM ENTRADAEFD0450 WHERE CDEMPRESA=:CDEMPRESA AND CDENTRADA=:CDENTRADA ORDER BY CDENTRADAEFD0450");
  qryentradaefd0450_->setUpdateTable("entradaefd0450");
  qryentradaefd0450_->setMaster(qry_.get());
  qryentradac111_ = std::make_unique<db::Query>(con);
  // The processes hang on notes, not directly on the entry, so the subquery collects the notes of
  // the entry first. Its master is still the header, which lets all processes of the entry be read
  // at once and filtered per note in memory.
  qryentradac111_->setSql(
      "SELECT P.* FROM ENTRADAC111 P WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDENTRADAEFD0450 IN (SELECT CDENTRADAEFD0450 "
      "FROM ENTRADAEFD0450 WHERE CDEMPRESA=:CDEMPRESA AND CDENTRADA=:CDENTRADA) ORDER BY P.CDENTRADAC111");
  qryentradac111_->setUpdateTable("entradac111");
  qryentradac111_->setMaster(qry_.get());
  qryentradaajusteicms_ = std::make_unique<db::Query>(con);
  qryentradaajusteicms_->setSql(
      "SELECT * FROM ENTRADAAJUSTEICMS WHERE CDEMPRESA=:CDEMPRESA AND CDENTRADA=:CDENTRADA ORDER BY "
      "CDENTRADAAJUSTEICMS");
  qryentradaajusteicms_->setUpdateTable("entradaajusteicms");
  qryentradaajusteicms_->setMaster(qry_.get());

  // The entries this one is related to, with their dates, supplier and totals.
  qryentradarelacionada_ = std::make_unique<db::Query>(con);
  // The issue date, supplier and totals come from the related entry itself, through
  // CDENTRADAORIGEM, so they show its present values. The outer join keeps the row even when that
  // entry cannot be found.
  qryentradarelacionada_->setSql(
      "SELECT R.*, O.DTEMISSAO, O.DTSAIDA, O.CDFORNECEDOR, F.NMFORNECEDOR, O.VLTOTAL, O.VLICMS, O.VLIPI "
      "FROM ENTRADARELACIONADA R "
      "LEFT JOIN ENTRADA O ON O.CDEMPRESA=R.CDEMPRESA AND O.CDENTRADA=R.CDENTRADAORIGEM "
      "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=O.CDEMPRESA AND F.CDFORNECEDOR=O.CDFORNECEDOR "
      "WHERE R.CDEMPRESA=:CDEMPRESA AND R.CDENTRADA=:CDENTRADA ORDER BY R.CDENTRADARELACIONADA");
  qryentradarelacionada_->setUpdateTable("entradarelacionada");
  qryentradarelacionada_->setMaster(qry_.get());

  // Set before the header's first opening, so that opening already brings the details up. The
  // active test leaves a detail that is open as it is.
  qry_->afterOpen = [this](db::Dataset&) {
    for (db::Query* q : {qryitentrada_.get(), qryitloteentrada_.get(), qryautpagto_.get(), qryentradaxml_.get(),
                         qryentradaefd0450_.get(), qryentradac111_.get(), qryentradaajusteicms_.get(),
                         qryentradarelacionada_.get()})
      if (!q->active()) q->open();
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // With code -1 the header opens without an entry. The fields are then known, which the editors
  // and grids created next need in order to bind to them.
  qry_->setParam("CDENTRADA", std::int64_t{-1});
  qry_->open();

  criarCampos();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("entrada", "Compra", "a", *qry_, true);
  {
    // "Imprimir": the entry shown, then the user's reports of the form.
    const std::string e = core::formatInt(session().cdempresa());
    // Each report is given a function that builds its WHERE text from the entry's code. The
    // company code was turned into text beforehand and is captured by value, since these functions
    // outlive the block.
    QAction* imprimir = masterdata::view::pessoa::menuImprimir(
        this, barraRegistro(), *qry_, "entrada",
        {{"324 - Compra", 324,
          [e](std::int64_t c) { return "where e.cdempresa=" + e + " and e.cdentrada=" + core::formatInt(c); }},
         {"500 - Autorização de Pagamento", 500, [e](std::int64_t c) {
            return "where entrada.cdempresa=" + e + " and entrada.cdentrada=" + core::formatInt(c);
          }}});
    // "Contas a Pagar": the payable under the cursor of the payables grid.
    QMenu* menu = imprimir->menu();
    auto* autpagto = new QAction(QStringLiteral("Contas a Pagar"), menu);
    autpagto->setObjectName("actimprimirautpagto");
    // Placed ahead of the menu's report 500. If no action of that name is found, insertAction puts
    // it at the end of the menu.
    menu->insertAction(findChild<QAction*>("actimprimir500"), autpagto);
    connect(autpagto, &QAction::triggered, this, [this, e] {
      ui::view::acao(this, [this, e] {
        db::Query& a = *qryautpagto_;
        if (!a.active() || a.isEmpty() || a.field("cdautpagto").isNull()) return;
        reports::TfrmPrint::print(567, "where a.cdautpagto=" + core::formatInt(a.field("cdautpagto").asInt64()) +
                                           " and a.cdempresa=" + e);
      });
    });
  }
  // The queries the record controller works with as one record. The list goes from the header to
  // its details, and each parent stands before its child: items before lots, notes before
  // processes. A new detail query of the entry belongs here as well.
  reg.setSchemaAdapter({qry_.get(), qryitentrada_.get(), qryitloteentrada_.get(), qryautpagto_.get(),
                        qryentradaxml_.get(), qryentradaefd0450_.get(), qryentradac111_.get(),
                        qryentradaajusteicms_.get(), qryentradarelacionada_.get()});
  // Possible only now, because criarPaginas has created both grids.
  colunas_ = std::make_unique<Colunas>(*tbv_);
  colunas_->pagar = grdautpagto_;
  // The rules take references to the queries and a pointer to the columns object, so those must
  // live at least as long. The destructor therefore releases the rules explicitly.
  regras_ = std::make_unique<TControllerFormEntrada>(
      tela(), reg, DatasetsEntrada{*qry_, *qryitentrada_, *qryitloteentrada_, *qryautpagto_, qryentradaxml_.get()},
      colunas_.get());
  // Gives the rules a way to open another entry and to lay the field pairs out again without
  // knowing the window class.
  regras_->abrir = [this](std::int32_t cd) { return Abrir(cd); };
  regras_->refluir = [this] { refluirPares(this); };
  // The lot grid follows the current item.
  auto filtrar = [this] { filtrarDetalhe(*qryitentrada_, *qryitloteentrada_, grdlote_, "cditentrada"); };
  // The item query may already have a scroll handler at this point. It is kept and called after
  // the lots are filtered, so it sees the lots of the new item; assigning without this would drop
  // it.
  const auto depoisItem = qryitentrada_->afterScroll;
  qryitentrada_->afterScroll = [depoisItem, filtrar](db::Dataset& d) {
    filtrar();
    if (depoisItem) depoisItem(d);
  };
  // Read again after the items moved (a header opened by its number), the
  // lots are filtered once more.
  qryitloteentrada_->afterOpen = [filtrar](db::Dataset&) { filtrar(); };
  // The XML tab shows the entry's document as its row is read.
  qryentradaxml_->afterOpen = [this](db::Dataset&) { abrirXml(); };
  // The process grid follows the current note.
  auto filtrarC111 = [this] {
    filtrarDetalhe(*qryentradaefd0450_, *qryentradac111_, grdentradac111_, "cdentradaefd0450");
  };
  // Both handlers are needed. Moving between notes changes which processes belong on screen, and
  // reading the processes again would otherwise show those of the whole entry.
  qryentradaefd0450_->afterScroll = [filtrarC111](db::Dataset&) { filtrarC111(); };
  qryentradac111_->afterOpen = [filtrarC111](db::Dataset&) { filtrarC111(); };
  // The names' hints follow the header row and the codes typed.
  for (const char* c : {"cdfornecedor", "cdcliente", "cdtransportadora", "cdcfop"})
    qry_->onChange(c, [this](db::Field&) { dicas(*this, *qry_); }, "dicas");
  // The rules run first so that what follows works on their state. Then come the hints, the two
  // filtered details and the XML text. The consultation tab is read again only once the user has
  // chosen a consultation, which spares a query for each entry opened.
  qry_->afterScroll = [this, filtrar, filtrarC111](db::Dataset&) {
    regras_->Mostrar();
    dicas(*this, *qry_);
    filtrar();
    filtrarC111();
    abrirXml();
    if (!ftbl_consulta_.empty()) AtualizarConsulta(ftbl_consulta_);
  };
  // The type and payables have the last word over the record rules.
  reg.setRegrasForm([this] {
    if (!regras_) return;
    // Runs with the type the rules currently hold, and the actions are set after it so they take
    // account of what the type has shown or hidden.
    regras_->AplicarTipo(regras_->ftela.Ftela.cdtpentrada);
    regras_->AplicarAcoes();
  });

  criarAcoes();
  // Wires the standard record actions, with saving sent through this form. It must precede the
  // disconnections below, which replace some of those links.
  ligarAcoes([this] { actSalvarExecute(); });
  for (const char* n : {"acteditar", "actcancelar"}) {
    // Removes the link the standard wiring made to this form. Without it, one click would run both
    // the standard edit or cancel and the one of the rules.
    QObject::disconnect(acao(n), &QAction::triggered, this, nullptr);
  }
  connect(acao("acteditar"), &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->Editar(); }); });
  connect(acao("actcancelar"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { regras_->Cancelar(); }); });
  QObject::disconnect(acao("actexcluir"), &QAction::triggered, this, nullptr);
  connect(acao("actexcluir"), &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->Excluir(); }); });
  // The number box takes the document number: Enter opens its entry (a list
  // when several suppliers share it) or offers a new one.
  QObject::disconnect(edtcodigo(), &QLineEdit::returnPressed, this, nullptr);
  // Takes over the key press before the line edit handles it. Returning true ends the event there,
  // while other keys return false and are typed as usual.
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F12) {
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, "entrada"); });
      return true;
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    // Both Enter keys reach the controller as character 13. The second argument tells it whether a
    // new entry may be offered when the number is not found, which follows the state of the New
    // action.
    char32_t tecla = 13;
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    return true;
  });
  // Looks the captions and grids up by name, so it has to come after the fields and pages were
  // built.
  ligarAberturas();
  registrarUso(this);
  concluir();
  // Only an empty slot is filled, so a second window does not displace the first.
  if (!ativo()) ativo() = this;
}

// The event handlers are taken off first, since they capture this form and its queries. The rules
// go next, while the queries, grids and controller they refer to still exist.
Tfrmentrada::~Tfrmentrada() {
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
  regras_.reset();
}

// Creates the header editors, each bound to a field of the header query. The object names matter:
// hints, focus after an error, double clicks and the rules find the widgets by them, so renaming
// one breaks the link without a compile error.
void Tfrmentrada::criarCampos() {
  const Cabecalho cab = criarCabecalho("Compra");
  db::Query& q = *qry_;
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lblnuserie", "Série", nomeado(campo(q, "nuserie", this), "edtnuserie"));
  // Only document models marked for entries are offered. Each is stored by its code and shown with
  // its name, so model 55 reads "55 - " followed by the name.
  std::vector<std::pair<std::string, std::string>> modelos;
  for (const auto& m : fiscal::listasFiscais().DocFiscalICMS)
    if (m->boentrada == "S") modelos.emplace_back(m->nudocfiscalicms, m->nudocfiscalicms + " - " + m->nmdocfiscalicms);
  topo.par("lblnudocfiscalicms", "Modelo", escolha(q, "nudocfiscalicms", modelos, this, "cbxnudocfiscalicms"));
  QWidget* tipo = lookup(q, "cdtpentrada", "tpentrada", this, {}, "cbxcdtpentrada");
  // Entering the box reads the entry types again.
  aoEvento(tipo, [this](QEvent* e) {
    // Focus that returns from the box's own drop-down is left alone, so the list is not read again
    // right after a choice. The handler returns false in both cases because the box still needs
    // the focus event itself.
    if (e->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
    ui::view::acao(this, [] { persistence::dtmmain().RetornarDataSourceTabela("tpentrada"); });
    return false;
  });
  topo.par("lblcdtpentrada", "Tipo", tipo);
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtsaida", "Entrada", nomeado(dataEdit(q, "dtsaida", this), "edtdtsaida"));
  // The CFOP's code with its name beside it, in the pair's one cell.
  auto* cfopNome = new QWidget(this);
  auto* cl = new QHBoxLayout(cfopNome);
  cl->setContentsMargins(0, 0, 0, 0);
  // The user types or searches the code here, while the read-only text beside it shows the joined
  // name. The width limit leaves the rest of the cell to that name.
  QWidget* cfop = codigoBusca(q, "cdcfop", cfopNome, buscaTabela(q, "cfop"));
  cfop->setObjectName("edtcdcfop");
  cfop->setMaximumWidth(110);
  cl->addWidget(cfop);
  cl->addWidget(somenteLeitura(q, "nmcfop", cfopNome, "txtnmcfop"), 1);
  topo.par("lblcdcfop", "CFOP", cfopNome);
  // The access key with "Donwload XML" beside it, offered while typing.
  auto* chave = new QWidget(this);
  auto* kl = new QHBoxLayout(chave);
  kl->setContentsMargins(0, 0, 0, 0);
  QWidget* nuchave = nomeado(campo(q, "nuchavenfe", chave), "edtnuchavenfe");
  somenteDigitos(nuchave);  // typed digit by digit; a pasted key is cleaned by its check
  kl->addWidget(nuchave, 1);
  auto* baixar = new QAction(QStringLiteral("Donwload XML"), this);
  baixar->setObjectName("actdownloadxmlpelachave");
  // The tag sets the form state in which the action is offered, here while the entry is being
  // typed. The button has no rule of its own: it follows the action's visibility through the
  // changed signal.
  baixar->setProperty("tag", 3);
  addAction(baixar);
  auto* btn = new QToolButton(chave);
  btn->setObjectName("btndownloadxmlpelachave");
  btn->setDefaultAction(baixar);
  kl->addWidget(btn);
  // The button shows while its action does.
  connect(baixar, &QAction::changed, btn, [baixar, btn] { btn->setVisible(baixar->isVisible()); });
  connect(baixar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // A true result means the rules took a document in, so the XML tab is refreshed at once
      // instead of waiting for the next scroll.
      if (regras_->DownloadXML()) abrirXml();
    });
  });
  topo.par("lblnuchavenfe", "Chave", chave);

  Grade g = grupo("Emitente", "gbxemitente", this);
  raiz()->addWidget(g.g->parentWidget());
  Pares em{g.g, this, 3};
  em.par("lbltpforncliente", "Tipo de Pessoa",
         escolha(q, "tpforncliente", {{"F", "Fornecedor"}, {"C", "Cliente"}}, this, "rdgtpforncliente"));
  QWidget* forn = codigoBusca(q, "cdfornecedor", this, buscaTabela(q, "fornecedor"));
  forn->setObjectName("edtcdfornecedor");
  QWidget* cli = codigoBusca(q, "cdcliente", this, buscaTabela(q, "cliente"));
  cli->setObjectName("edtcdcliente");
  // Supplier and customer share one cell, each as a code and a name. The stretch goes to the two
  // name columns, so the codes keep their width as the window grows.
  auto* emitente = new QWidget(this);
  auto* el = new QGridLayout(emitente);
  el->setContentsMargins(0, 0, 0, 0);
  el->addWidget(forn, 0, 0);
  el->addWidget(somenteLeitura(q, "nmfornecedor", emitente, "txtnmfornecedor"), 0, 1);
  el->addWidget(cli, 0, 2);
  el->addWidget(somenteLeitura(q, "nmcliente", emitente, "txtnmcliente"), 0, 3);
  el->setColumnStretch(1, 1);
  el->setColumnStretch(3, 1);
  em.par("lblcodigo", "&Fornecedor", emitente);

  Grade fr = grupo("Frete", "gbxfrete", this);
  raiz()->addWidget(fr.g->parentWidget());
  Pares f{fr.g, this, 4};
  QWidget* tpfrete = lookup(q, "cdtpfrete", "tpfrete", this, {}, "cbxcdtpfrete");
  // As wide as the longest mode's name, by the font it is shown in: the names
  // differ only at their end ("... do Remetente (CIF)", "... do Destinatário (FOB)").
  if (auto* caixa = qobject_cast<QComboBox*>(tpfrete)) {
    caixa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caixa->setMinimumWidth(caixa->sizeHint().width());
  }
  f.par("lblcdtpfrete", "Tipo Frete", tpfrete);
  QWidget* transp = codigoBusca(q, "cdtransportadora", this, buscaTabela(q, "transportadora"));
  transp->setObjectName("edtcdtransportadora");
  f.par("lblcdtransportadora", "Transportadora", transp,
        somenteLeitura(q, "nmtransportadora", this, "txtnmtransportadora"));
  f.par("lblnuplaca", "Placa", nomeado(campo(q, "nuplaca", this), "edtnuplaca"),
        lookup(q, "cduf", "uf", this, "sguf", "cbxcduf"));
  f.par("lblvlfrete", "Valor Frete", numero(q, "vlfrete", this, "edtvlfrete"));
  f.so(nomeado(marca(q, "bofreteitem", "Lançar por item", this), "chkbofreteitem"));
  f.par("lblpsbruto", "Peso Bruto", numero(q, "psbruto", this, "edtpsbruto", kPeso));
  f.par("lblpsliquido", "Peso Liquido", numero(q, "psliquido", this, "edtpsliquido", kPeso));
  f.par("lblqtvolume", "Qtd Volume", numero(q, "qtvolume", this, "edtqtvolume", "#,##0"));
  f.par("lbldsespecie", "Espécie", nomeado(campo(q, "dsespecie", this), "edtdsespecie"));

  Grade t = grupo("Totais", "pnltotal", this);
  raiz()->addWidget(t.g->parentWidget());
  Pares tot{t.g, this, 5};
  tot.par("lblvlproduto", "Produtos", numero(q, "vlproduto", this, "edtvlproduto", kValor, false));
  tot.par("lblvlservico", "Serviços", numero(q, "vlservico", this, "edtvlservico", kValor, false));
  tot.par("lblvldesconto", "Desconto", numero(q, "vldesconto", this, "edtvldesconto"));
  tot.par("lblvloutdespesa", "Out Des", numero(q, "vloutdespesa", this, "edtvloutdespesa"));
  tot.par("lblvlseguro", "Seguro", numero(q, "vlseguro", this, "edtvlseguro"));
  tot.par("lblvlipi", "IPI", numero(q, "vlipi", this, "edtvlipi", kValor, false));
  tot.par("lblvlicms", "ICMS", numero(q, "vlicms", this, "edtvlicms", kValor, false));
  // Bound to the same field as edtvlicmssubtrib on the tax tab, so both show one value. The
  // different object name keeps the two apart when a widget is looked up by name.
  tot.par("lblvlicmssubtribt", "ICMS ST", numero(q, "vlicmssubtrib", this, "edtvlicmssubtribtotal", kValor, false));
  tot.par("lblvltotal", "Total", numero(q, "vltotal", this, "edtvltotal", kValor, false));
  tot.par("lblvlliquido", "Líquido", numero(q, "vlliquido", this, "edtvlliquido", kValor, false));
  tot.so(nomeado(marca(q, "bodescontoitem", "Desconto por item", this), "chkbodescontoitem"));
  tot.so(nomeado(marca(q, "booutdespesaitem", "Out Despesa por item", this), "ckbBOOUTDESPESAITEM"));
  tot.so(nomeado(marca(q, "boseguroitem", "Seguro por item", this), "chkboseguroitem"));
}

// Builds the tabs with their grids and toolbars. It depends on the queries being open, because the
// item grid checks which fields exist, and it must finish before the rules are created, since they
// are handed the grids made here.
void Tfrmentrada::criarPaginas() {
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  auto pag = [pgc](const char* nome, const char* titulo) { return pagina(pgc, nome, titulo); };
  db::Query& q = *qry_;

  QWidget* produtos = pag("tbsProdutos", "&Produtos");
  auto* pv = new QVBoxLayout(produtos);
  tbv_ = new widgets::DataGrid(*qryitentrada_, produtos);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols;
  for (const ColunaItem& c : colunasItem()) {
    // The item query selects I.*, so its fields depend on the table in the database. A column
    // listed in code but absent there is left out instead of failing.
    if (qryitentrada_->fieldIndex(c.campo) < 0) continue;
    const std::string campo = c.campo;
    const int largura = campo == "nmproduto" ? 260 : campo == "nmunidade" ? 45 : campo == "cdcfop" ? 60 : 90;
    widgets::Column k =
        col(c.campo, c.titulo, somenteLeituraItem().count(c.campo) > 0, visiveis().count(c.campo) > 0, largura);
    // The second argument is true for fields starting with v, the amounts, and false for
    // quantities and weights: vltotal gets true, qtitem and psbruto get false.
    if (somadas().count(c.campo)) k = soma(k, c.campo[0] == 'v');
    // Rates read as money ("18,00", not "18").
    if (campo.starts_with("al") || campo.starts_with("pr")) k = comoValor(k);
    // A purchase order is typed by its code: digits only.
    if (campo == "cdordcompra") k.editor = widgets::Editor::Digits;
    // Attaches the list of names if the column has one. It comes last among the changes to the
    // column, just before the move that gives the column to the list.
    listaItem(k);
    cols.push_back(std::move(k));
  }
  tbv_->setColumns(std::move(cols));
  tbv_->setFooterVisible(true);
  tbv_->setCellStyle(estiloItem);
  // The ICMS value, its base and the IPI base are typed only on a row whose
  // flag says they are typed by hand.
  tbv_->setFocusRule([this](const db::Dataset& d, const std::string& campo) {
    // An entry of a closed fiscal period changes only its items' cost
    // centres and accounts, through their searches.
    if (regras_ && !regras_->cabecalhoHabilitado()) return campo == "nucntcusto" || campo == "nuplconta";
    // A flag that is missing or null counts as not ticked, so the three columns below stay closed
    // on a row where nobody chose to type them. On such a row the cursor skips vlicms, while
    // alicms can still be entered.
    auto marcado = [&d](const char* flag) {
      return d.hasField(flag) && !d.field(flag).isNull() && d.field(flag).asString() == "S";
    };
    if (campo == "vlicms") return marcado("boicmsajuste");
    if (campo == "vlbaseicms") return marcado("bobaseicmsajuste");
    if (campo == "vlbaseipi") return marcado("bobaseipiajuste");
    return true;
  });
  // Without a session the layout goes under user 0 instead of failing.
  const std::int64_t usuario = persistence::hasSession() ? session().cdusuario() : 0;
  tbv_->setLayoutStore(&layoutsEntrada(), widgets::LayoutKey{usuario, "frmentrada", "tbv"});
  // Has to follow setColumns and the layout key: the stored layout is applied over the designed
  // columns, and without a key it could not be found.
  tbv_->restoreLayout();
  // The searches of the item columns (F11 and the columns' buttons), while
  // the entry is typed: "Ordem de Compra": the supplier's order items chosen
  // become item rows; "Nota Fiscal": the outgoing invoice's items chosen come
  // back as item rows (a return); the product, the employee, the account and
  // the other codes their searches.
  connect(tbv_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      if (!qry_->editing()) return;
      const QModelIndex i = tbv_->view()->currentIndex();
      const auto& c = tbv_->columns();
      // The current index can be missing when no cell is chosen. The position is also checked
      // against the column list before it is used as an index into it.
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= c.size()) return;
      const std::string campo = c[static_cast<std::size_t>(i.column())].field;
      if (campo == "cdordcompra") {
        const std::string fornecedor = regras_->FornecedorOrdCompra();
        std::vector<std::string> itens;
        // Leaving the search without an order, or with an order but no items ticked, adds nothing
        // to the entry.
        if (ui::view::LocalizarItensOrdCompra(fornecedor, itens).empty() || itens.empty()) return;
        regras_->InserirItensOrdCompra(itens);
      } else if (campo == "nusaida") {
        // The search is limited to the partner of this entry, whose supplier and customer codes
        // come from the rules. The chosen item codes come back through itens, and the return value
        // is the invoice they belong to.
        const auto [fornecedor, cliente] = regras_->ParceiroSaida();
        std::vector<std::int64_t> itens;
        const std::int64_t saida = ui::view::LocalizarItSaida(fornecedor, cliente, itens);
        regras_->InserirItensSaida(saida, itens);
      } else if (campo == "cddigitado") {
        // The product has its own search, since the column holds the code as typed and the chosen
        // product has to fill more of the row than that one field.
        ui::TRegistro::ButtonEditProduto("entrada", *qryitentrada_, false);
      } else if (campo == "cdfuncionario") {
        ui::TFrm::edtcdfuncionarioPropertiesButtonClick(&tela(), *qryitentrada_, "cdfuncionario", "nmfuncionario");
      } else if (campo == "nuplconta") {
        ui::TRegistro::ButtonEdit(*qryitentrada_, "plconta", "nuplconta", false, 2);
      } else {
        // The other code columns search their own tables.
        static const std::pair<const char*, const char*> kTabelas[] = {
            {"cdcfop", "cfop"},           {"nucntcusto", "cntcusto"},        {"cdorcamento", "orcamento"},
            {"cdordproducao", "ordproducao"}, {"cdunidadetributavel", "unidade"}};
        // At most one pair matches. For any other column the loop ends without a match and the
        // search request is ignored.
        for (const auto& [coluna, tabela] : kTabelas)
          if (campo == coluna) ui::TRegistro::ButtonEdit(*qryitentrada_, tabela, coluna, false);
      }
    });
  });
  // F12 on an item shows who created and changed it (F7 exports the grid,
  // through its navigator).
  aoEvento(tbv_->view(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F12) return false;
    ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qryitentrada_, 123, "itentrada"); });
    return true;
  });
  QToolBar* tbi = ui::view::Navegador(*tbv_, produtos, "tbvNavigator");
  ui::view::AgruparNavegador(*tbi, *tbv_);
  acoesDetalhe(tbi, "actitentrada", *qry_, *qryitentrada_, this);
  // "Markup Preço" of the stored item under the cursor, for types that price
  // from their purchases.
  auto* markup = new QAction(QStringLiteral("Markup (F3)"), this);
  markup->setObjectName("actmarkup");
  markup->setShortcut(QKeySequence(Qt::Key_F3));
  addAction(markup);
  tbi->addAction(markup);
  connect(markup, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // The markup works from the stored item, so a row that has no code yet is passed over
      // silently. An entry still being typed gets a message instead, because its item may differ
      // from what is stored.
      if (!qryitentrada_->active() || qryitentrada_->isEmpty() || qryitentrada_->field("cditentrada").isNull()) return;
      if (qry_->editing()) throw core::ValidationError("Salve a compra antes de calcular o markup.");
      Tfrmmarkupentrada::dlgmarkupentrada(static_cast<std::int32_t>(qryitentrada_->field("cditentrada").asInt64()), this);
    });
  });
  // "Rateio" of the stored item under the cursor: its accounting value less
  // what is withheld, over accounts and cost centres.
  auto* rateio = new QAction(QStringLiteral("Rateio"), this);
  rateio->setObjectName("actrateioitem");
  rateio->setProperty("tag", 2);  // offered while the entry is not being typed
  addAction(rateio);
  tbi->addAction(rateio);
  connect(rateio, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // Apportionment is recorded against the item's code, so it needs a stored item in an entry
      // that is not being edited.
      if (qry_->editing() || !qryitentrada_->active() || qryitentrada_->isEmpty() ||
          qryitentrada_->field("cditentrada").isNull())
        return;
      auto valor = [this](const char* c) {
        return qryitentrada_->field(c).isNull() ? core::Currency{} : qryitentrada_->field(c).asCurrency();
      };
      accounting::TrateioParametro p;
      p.tabela = "itentrada";
      p.codigo = static_cast<std::int32_t>(qryitentrada_->field("cditentrada").asInt64());
      p.cdnatureza = 2;
      // An item with an accounting value of 1,000.00 and 50.00 withheld is apportioned over
      // 950.00. A null counts as zero, so an item without withholding uses its full accounting
      // value.
      p.valor = valor("vlcontabil") - valor("vlretencao");
      // The apportionment may change what the entry shows, so the entry is read again when the
      // dialog reports that it was done.
      if (accounting::view::Tfrmrateio::RateioValor(p, this)) Abrir(qry_->field("cdentrada").asInt64());
    });
  });
  // The item that comes back from an outgoing invoice's item.
  for (auto [nome, texto, ligar] : {std::tuple{"actvincularsaida", "Vincular Nota Fiscal", true},
                                    std::tuple{"actdesvincularsaida", "Desvincular Nota Fiscal", false}}) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    addAction(a);
    tbi->addAction(a);
    // A plain copy for the lambda to capture by value, because the loop's variable ends with its
    // turn.
    const bool vincular = ligar;
    connect(a, &QAction::triggered, this, [this, vincular] {
      ui::view::acao(this, [this, vincular] {
        if (!vincular) {
          regras_->Desvincular();
          return;
        }
        auto cod = [this](const char* c) {
          return qry_->field(c).isNull() ? std::int64_t{0} : qry_->field(c).asInt64();
        };
        // With no product on the row the search gets 0. The supplier and customer codes are
        // treated the same way by cod above.
        const std::int64_t produto =
            qryitentrada_->field("cdproduto").isNull() ? 0 : qryitentrada_->field("cdproduto").asInt64();
        regras_->Vincular(static_cast<std::int32_t>(
            ui::view::LocalizarFornecedorCliente(cod("cdfornecedor"), cod("cdcliente"), produto)));
      });
    });
  }
  // "Substituir Produto": the stored item under the cursor takes another product.
  auto* substituir = new QAction(QStringLiteral("Substituir Produto"), this);
  substituir->setObjectName("actsubstituirproduto");
  substituir->setProperty("tag", 2);
  addAction(substituir);
  tbi->addAction(substituir);
  connect(substituir, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // The stored item is exchanged directly, so this is refused while the header is being typed.
      if (!qryitentrada_->active() || qryitentrada_->isEmpty() || qry_->editing()) return;
      regras_->SubstituirProduto(static_cast<std::int32_t>(ui::view::LocalizarProduto()));
    });
  });
  // The column views and the field chooser put their buttons on the item toolbar and act on tbv_,
  // so both need the grid and the toolbar made above.
  criarExibir(tbi);
  criarCamposItem(tbi);
  pv->addWidget(tbi);
  auto* divisor = new QSplitter(Qt::Vertical, produtos);
  divisor->addWidget(tbv_);
  auto* lote = new QWidget(divisor);
  auto* ll = new QVBoxLayout(lote);
  ll->setContentsMargins(0, 0, 0, 0);
  grdlote_ = new widgets::DataGrid(*qryitloteentrada_, lote);
  grdlote_->setObjectName("grdlote");
  grdlote_->setInteraction(&session().interaction());
  grdlote_->setColumns({col("nulote", "Nº Lote", false, true, 120), soma(col("qtitem", "Quantidade", false, true, 90)),
                        col("dtfabricacao", "Fabricação", false, true, 90),
                        col("dtvalidade", "Validade", false, true, 90)});
  grdlote_->setFooterVisible(true);
  QToolBar* tbl = ui::view::Navegador(*grdlote_, lote, "tlblote");
  acoesDetalhe(tbl, "actitloteentrada", *qry_, *qryitloteentrada_, this);
  ll->addWidget(tbl);
  ll->addWidget(grdlote_, 1);
  divisor->addWidget(lote);
  // The items take three parts of any extra height and the lots one.
  divisor->setStretchFactor(0, 3);
  divisor->setStretchFactor(1, 1);
  pv->addWidget(divisor, 1);
  // Lots start hidden, grid and toolbar alike, so an entry without lots leaves the whole tab to
  // its items.
  grdlote_->setVisible(false);
  tbl->setVisible(false);

  // The payables of the entry with the terms that make them.
  QWidget* pagar = pag("tbsAutpagto", "Contas a &Pagar");
  auto* al = new QVBoxLayout(pagar);
  Grade ga = grupo("Contas a Pagar", "gbxautpagto", pagar);
  Pares pa{ga.g, this, 3};
  // The terms released for purchases.
  QWidget* condpagto = nullptr;
  // The list of terms released for purchases may be unavailable. The full list of terms is then
  // used under the same object name, so code that looks the combo up by name works with either.
  try {
    condpagto = new widgets::DbLookupCombo(q, "cdcondpagto", persistence::dtmmain().RetornarDataSourceTabela("condpagtoE"),
                                           "cdcondpagto", "nmcondpagto", pagar);
    condpagto->setObjectName("cbxcdcondpagto");
  } catch (const std::exception&) {
    condpagto = lookup(q, "cdcondpagto", "condpagto", pagar, {}, "cbxcdcondpagto");
  }
  // Entering the terms first posts an item being typed, so that the payables
  // the terms make count it.
  // The list is read again on entering (back from its own drop-down it keeps
  // the list the choice came from).
  aoEvento(condpagto, [this](QEvent* e) {
    if (e->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
    ui::view::acao(this, [this] {
      // Posting runs the item's own calculations before the terms are used. An item still open in
      // the grid would otherwise be missing from the total being split into payables.
      if (qryitentrada_->editing()) qryitentrada_->post();
      persistence::dtmmain().RetornarDataSourceTabela("condpagtoE");
    });
    return false;
  });
  pa.par("lblcdcondpagto", "Cond Pagto", condpagto);
  pa.par("lblcdtpcobranca", "Tipo Cobrança", lookup(q, "cdtpcobranca", "tpcobranca", pagar, {}, "cbxcdtpcobranca"));
  pa.par("lblcdtpag", "Pagamento", lookup(q, "cdtpag", "tpag", pagar, {}, "cbxcdtpag"));
  QWidget* plconta = codigoBusca(q, "nuplconta", pagar, buscaTabela(q, "plconta"));
  plconta->setObjectName("edtnuplconta");
  pa.par("lblnuplconta", "Pl Contas", plconta, somenteLeitura(q, "nmplconta", pagar, "txtnmplconta"));
  QWidget* cntcusto = codigoBusca(q, "nucntcusto", pagar, buscaTabela(q, "cntcusto"));
  cntcusto->setObjectName("edtnucntcusto");
  pa.par("lblnucntcusto", "Cnt Custo", cntcusto, somenteLeitura(q, "nmcntcusto", pagar, "txtnmcntcusto"));
  pa.par("lbldshistorico", "Histórico", nomeado(campo(q, "dshistorico", pagar, false), "edtdshistorico"));
  al->addWidget(ga.g->parentWidget());
  // The account and cost-centre columns search their tables (F11 and the
  // cell's button).
  auto buscaPagar = [](widgets::Column c) {
    // These columns start hidden and are shown through setPayableColumnVisible. The search editor
    // gives them the button that raises searchRequested, handled further below.
    c.visible = false;
    c.editor = widgets::Editor::Search;
    return c;
  };
  grdautpagto_ = new widgets::DataGrid(*qryautpagto_, pagar);
  grdautpagto_->setObjectName("grdautpagto");
  grdautpagto_->setInteraction(&session().interaction());
  grdautpagto_->setColumns({col("nuautpagto", "Contas a Pagar", false, true, 110),
                            col("dtvencimento", "Dt Vencimento", false, true, 100),
                            col("dtprorrogacao", "Dt Prorrogação", true, true, 100),
                            col("dtbaixa", "Dt Baixa", true, true, 90), soma(col("vlautpagto", "Valor", false, true, 100), true),
                            soma(col("vlsaldo", "Saldo", true, true, 100), true),
                            colunaLista("cdstautpagto", "Status", "stautpagto"),
                            colunaLista("cdtpcobranca", "Tipo Cobrança", "tpcobranca"),
                            colunaLista("cdtpag", "Tipo Pagto", "tpag"), buscaPagar(col("nucntcusto", "Centro Custo")),
                            oculta(col("nmcntcusto", "Descrição", true)),
                            buscaPagar(col("nuplconta", "Plano de Contas")),
                            oculta(col("nmplconta", "Descrição", true)), oculta(col("nucor", "Descrição", true)),
                            col("tsaprovacao", "Aprovado em", true),
                            col("nmusuario", "Aprovado por", true),
                            col("tsaprovacaofinanceiro", "Aprovado financeiro em", true),
                            col("nmusuariofinanceiro", "Aprovado financeiro por", true),
                            col("tsautpagto", "Aprovado Contas a Pagar em", true),
                            col("nmusuarioautpagto", "Aprovado Contas a Pagar por", true)});
  // Who approved each payable and when, where the company approves payments.
  const bool aprovacao =
      persistence::TGetSQL::getStr("select boautpagtoaprovacao from empresa where cdempresa=:e",
                                   {{"e", session().cdempresa()}}) == "S";
  // The six approval columns appear or disappear together. They stay in the grid either way, so
  // code that names them keeps working in a company without approvals.
  for (const char* c : {"tsaprovacao", "nmusuario", "tsaprovacaofinanceiro", "nmusuariofinanceiro", "tsautpagto",
                        "nmusuarioautpagto"})
    grdautpagto_->setColumnVisible(c, aprovacao);
  grdautpagto_->setFooterVisible(true);
  // Each payable is drawn in the colour of its status (its `nucor`).
  // While the entry is typed, the searches of the account and cost centre
  // write the chosen number to the payable in focus (its own check runs).
  connect(grdautpagto_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      // Both searches write into the payable in focus, so they need the entry open for typing and
      // a payable to write to.
      if (!qry_->editing() || !qryautpagto_->active() || qryautpagto_->isEmpty()) return;
      const QModelIndex i = grdautpagto_->view()->currentIndex();
      const auto& c = grdautpagto_->columns();
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= c.size()) return;
      const std::string campo = c[static_cast<std::size_t>(i.column())].field;
      if (campo == "nucntcusto") ui::TRegistro::ButtonEdit(*qryautpagto_, "cntcusto", "nucntcusto", false);
      else if (campo == "nuplconta") ui::TRegistro::ButtonEdit(*qryautpagto_, "plconta", "nuplconta", false, 2);
    });
  });
  // F12 on a payable shows who created and changed it (F7 exports the grid).
  aoEvento(grdautpagto_->view(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F12) return false;
    ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qryautpagto_, 123, "autpagto"); });
    return true;
  });
  QToolBar* tba = ui::view::Navegador(*grdautpagto_, pagar, "tlbautpagto");
  ui::view::AgruparNavegador(*tba, *grdautpagto_);
  acoesDetalhe(tba, "actautpagto", *qry_, *qryautpagto_, this);
  // "Baixar Contas a Pagar": the payable in focus settled from the supplier's
  // advance when he has one and takes it, else in the settlement form.
  QAction* baixar = tba->addAction(QStringLiteral("Baixar Contas a Pagar"));
  baixar->setObjectName("actbaixarautpagto");
  // Starts disabled and stays so until something else enables it, since no payable is in focus
  // yet.
  baixar->setEnabled(false);
  connect(baixar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (qry_->editing() || !qryautpagto_->active() || qryautpagto_->isEmpty() ||
          qryautpagto_->field("cdautpagto").isNull())
        return;
      const auto cd = static_cast<std::int32_t>(qryautpagto_->field("cdautpagto").asInt64());
      // The entry's code is read before the settlement runs, so the same entry is reopened
      // afterwards whatever the settlement does to the queries.
      const std::int64_t entrada = qry_->field("cdentrada").asInt64();
      // The order matters: the settlement form opens only if the advance did not settle the
      // payable. Either success leads to one reopening, and when both fail the screen is left
      // untouched.
      if (TControllerAquisicaoEntrada::check_adnt_fornecedor(*qryautpagto_) ||
          finance::view::Tfrmbaixa::BaixarDocumento("autpagto", cd))
        Abrir(entrada);
    });
  });
  al->addWidget(tba);
  al->addWidget(grdautpagto_, 1);

  QWidget* trib = pag("tbsTributacao", "&Tributação");
  auto* tl = new QVBoxLayout(trib);
  Grade gt = grupo("Impostos", "gbxtributacao", trib);
  Pares pt{gt.g, this, 4};
  pt.par("lblvlbaseicms", "Base ICMS", numero(q, "vlbaseicms", trib, "edtvlbaseicms", kValor, false));
  pt.par("lblvlbaseicmssubtrib", "Base ICMS ST", numero(q, "vlbaseicmssubtrib", trib, "edtvlbaseicmssubtrib"));
  pt.par("lblvlicmssubtrib", "ICMS ST", numero(q, "vlicmssubtrib", trib, "edtvlicmssubtrib"));
  pt.so(nomeado(marca(q, "boicmsstitem", "ICMS ST por item", trib), "chkboicmsstitem"));
  pt.so(nomeado(marca(q, "boicmssubtribntotal", "não faz parte do total", trib), "chkboicmssubtribntotal"));
  pt.par("lblvlbaseipi", "Base IPI", numero(q, "vlbaseipi", trib, "edtvlbaseipi", kValor, false));
  pt.so(nomeado(marca(q, "boipibcicms", "IPI faz parte da base de Cálculo do ICMS", trib), "chkboipibcicms"));
  pt.par("lblvliss", "ISS retido", numero(q, "vliss", trib, "edtvliss", kValor, false));
  pt.par("lblvlirrf", "IRRF retido", numero(q, "vlirrf", trib, "edtvlirrf", kValor, false));
  pt.par("lblvlinss", "INSS retido", numero(q, "vlinss", trib, "edtvlinss", kValor, false));
  pt.par("lblvlcontribsocial", "Contrib. Social retido",
         numero(q, "vlcontribsocial", trib, "edtvlcontribsocial", kValor, false));
  pt.par("lblvlpisret", "PIS Retido", numero(q, "vlpisret", trib, "edtvlpisret", kValor, false));
  pt.par("lblvlcofinsret", "COFINS Retido", numero(q, "vlcofinsret", trib, "edtvlcofinsret", kValor, false));
  // PIS and COFINS with their bases, under the headings "Base Cálculo" and
  // "Valor" (shown while the entry type carries a tax).
  {
    // A separate panel because these two taxes need four columns: label, base, value and the
    // withholding tick. As one named widget it can also be shown or hidden as a whole.
    auto* contribuicoes = new QWidget(trib);
    contribuicoes->setObjectName("pnlcontribuicoes");
    auto* cg = new QGridLayout(contribuicoes);
    cg->setContentsMargins(0, 0, 0, 0);
    auto rotulo = [contribuicoes](const char* nome, const char* texto) {
      auto* l = new QLabel(QString::fromUtf8(texto), contribuicoes);
      l->setObjectName(nome);
      return l;
    };
    cg->addWidget(rotulo("lblbasecalculo", "Base Cálculo"), 0, 1);
    cg->addWidget(rotulo("lblvalor", "Valor"), 0, 2);
    int linha = 1;
    // One turn for each tax, with the field names and object names side by side. Labels and
    // amounts share the row number in linha, which starts at 1 below the headings.
    for (auto [rotuloNome, texto, base, baseNome, valor, valorNome, retencao, retencaoNome] :
         {std::tuple{"lblvlpis", "PIS", "vlbasepis", "edtvlbasepis", "vlpis", "edtvlpis", "boretencaopis",
                     "chkboretencaopis"},
          std::tuple{"lblvlcofins", "COFINS", "vlbasecofins", "edtvlbasecofins", "vlcofins", "edtvlcofins",
                     "boretencaocofins", "chkboretencaocofins"}}) {
      QLabel* l = rotulo(rotuloNome, texto);
      QWidget* v = numero(q, valor, contribuicoes, valorNome, kValor, false);
      l->setBuddy(v);
      cg->addWidget(l, linha, 0);
      cg->addWidget(numero(q, base, contribuicoes, baseNome, kValor, false), linha, 1);
      cg->addWidget(v, linha, 2);
      cg->addWidget(nomeado(marca(q, retencao, "Retenção", contribuicoes), retencaoNome), linha, 3);
      ++linha;
    }
    cg->setColumnStretch(4, 1);
    // Goes on a row of its own under the pairs already placed. If the last row is partly filled,
    // say linha 4 with col 2, the panel takes row 5; if col is 0, row 4 is still free and is used.
    // The span of -1 stretches it to the grid's right edge.
    gt.g->addWidget(contribuicoes, pt.col == 0 ? pt.linha : pt.linha + 1, 0, 1, -1);
  }
  tl->addWidget(gt.g->parentWidget());
  // The document's ICMS adjustment, typed here or item by item.
  Grade gaj = grupo("Ajuste ICMS", "gbxicmsajuste", trib);
  Pares paj{gaj.g, this, 4};
  paj.par("lblcdspedc197ajuste", "Código Ajuste",
         lookup(q, "cdspedc197ajuste", "spedc197ajuste", trib, {}, "cbxcdspedc197ajuste"));
  paj.par("lblvlbaseicmsajuste", "Base ICMS Ajuste", numero(q, "vlbaseicmsajuste", trib, "edtvlbaseicmsajuste"));
  paj.par("lblalicmsajuste", "% ICMS Ajuste", numero(q, "alicmsajuste", trib, "edtalicmsajuste"));
  paj.par("lblvlicmsajuste", "ICMS Ajuste", numero(q, "vlicmsajuste", trib, "edtvlicmsajuste"));
  paj.so(nomeado(marca(q, "boicmsajusteitem", "Ajuste ICMS por item", trib), "chkboicmsajusteitem"));
  // Ticked, the adjustment value typed stays as the document gives it.
  paj.so(nomeado(marca(q, "boajustevlicmsajuste", "Não calcular valor ICMS", trib), "chkboajustevlicmsajuste"));
  tl->addWidget(gaj.g->parentWidget());
  tl->addStretch(1);

  paginaMemo(pgc, q, "tbsObservacao", "&Observação", "dsobservacao");

  QWidget* info = pag("tbsInformacoesAdicionais", "Informações &Adicionais");
  auto* il = new QVBoxLayout(info);
  Grade gi = grupo("Documento", "gbxdocumento", info);
  Pares pi{gi.g, this, 3};
  pi.par("lblnustdocumento", "Situação",
         lookup(q, "nustdocumento", "stdocumento", info, {}, "cbxnustdocumento"));
  pi.par("lblcdmunicipioinicio", "Município Início",
         lookup(q, "cdmunicipioinicio", "municipio", info, "nmmunicipio", "cbxcdmunicipioinicio"));
  pi.par("lblcdmunicipiotermino", "Município Término",
         lookup(q, "cdmunicipiotermino", "municipio", info, "nmmunicipio", "cbxcdmunicipiotermino"));
  // A transport document's purpose and type (model 57 only).
  pi.par("lblcdctefinalidadeemissao", "Finalidade Emissão",
         lookup(q, "cdctefinalidadeemissao", "ctefinalidadeemissao", info, {}, "cbxcdctefinalidadeemissao"));
  pi.par("lblcdtpctebpe", "Tipo de CT-e/BP-e", lookup(q, "cdtpctebpe", "tpctebpe", info, {}, "cbxCDTPCTEBPE"));
  // The codes of an electricity, gas or water bill.
  pi.par("lblcdtpligacaoc500", "Tipo Ligação",
         lookup(q, "cdtpligacaoc500", "tpligacaoc500", info, {}, "cbxCDTPLIGACAOC500"));
  pi.par("lblcdgrupotensaoc500", "Grupo Tensão",
         lookup(q, "cdgrupotensaoc500", "grupotensaoc500", info, {}, "cbxCDGRUPOTENSAOC500"));
  pi.par("lblcdclconsumoenergia", "Consumo Energia",
         lookup(q, "cdclconsumoenergia", "clconsumoenergia", info, {}, "cbxCDCLCONSUMOENERGIA"));
  pi.par("lblcdclconsumoagua", "Consumo Água",
         lookup(q, "cdclconsumoagua", "clconsumoagua", info, {}, "cbxCDCLCONSUMOAGUA"));
  il->addWidget(gi.g->parentWidget());
  // The transport document this entry pays the freight of: its number (the
  // button searches the entries), then what it was stored with.
  Grade gc = grupo("Conhecimento de Transporte", "gbxconhecimento", info);
  Pares pc{gc.g, this, 3};
  QWidget* ct = codigoBusca(q, "nuentradact", info, [this] {
    // The search gives an entry's internal code, but the field takes the number the user knows, so
    // the code is translated back. Writing the number to the field sets off the same handling as
    // typing it. A result of 0 leaves the field alone.
    const std::int64_t cd = ui::view::LocalizarEntrada(0);
    if (cd > 0)
      qry_->field("nuentradact").setAsString(persistence::XRegistro::StrdoCodigo("entrada", "nuentrada", cd));
  });
  pc.par("lblnuentradact", "Número", nomeado(ct, "edtnuentradact"));
  pc.par("lbldtemissaoct", "Emissão", somenteLeitura(q, "dtemissaoct", info, "txtdtemissaoct"));
  pc.par("lbldtentradact", "Entrada", somenteLeitura(q, "dtentradact", info, "txtdtentradact"));
  pc.par("lblnmfornecedorct", "Fornecedor", somenteLeitura(q, "nmfornecedorct", info, "txtnmfornecedorct"));
  pc.par("lblvltotalct", "Total", numero(q, "vltotalct", info, "txtvltotalct", kValor, false));
  il->addWidget(gc.g->parentWidget());
  il->addStretch(1);

  criarInformacoesComplementares(pag("tbsInformacoesComplementares", "&Informações complementares"));
  criarCompraRelacionada(pag("tbsCompraRelacionada", "Compra Relacionada"));
  {
    // "Ajuste ICMS": the C197 adjustments typed on the entry.
    QWidget* ajuste = pag("tbsAjusteICMS", "Ajuste ICMS");
    auto* al2 = new QVBoxLayout(ajuste);
    al2->setContentsMargins(0, 0, 0, 0);
    // gradeDetalhe returns the container of toolbar and grid through this pointer, which is then
    // placed on the tab. The same arrangement is used for the notes, the processes and the related
    // purchases.
    QWidget* corpo = nullptr;
    ligarDetalhe(*qry_, *qryentradaajusteicms_, {"cdentrada", "entradaajusteicms"});
    // An adjustment row points to the entry's code, so a new entry has to be stored before its
    // first adjustment is inserted.
    qryentradaajusteicms_->beforeInsert = [this](db::Dataset&) { postarCabecalhoNovo(); };
    gradeDetalhe(this, corpo, *qry_, *qryentradaajusteicms_, "entradaajusteicms",
                 {largura(colunaLista("cdspedc197ajuste", "Ajuste ICMS", "spedc197ajuste"), 280),
                  col("vlbaseicmsajuste", "Base ICMS"), comoValor(col("alicmsajuste", "% ICMS")), col("vlicmsajuste", "ICMS")});
    corpo->setParent(ajuste);
    al2->addWidget(corpo, 1);
  }

  QWidget* xml = pag("tbsXML", "&XML");
  auto* xl = new QVBoxLayout(xml);
  auto* tbx = new QToolBar(xml);
  tbx->setObjectName("tlbxml");
  // "Importar": the supplier's NF-e or CT-e attached to the entry shown,
  // checked against its header, then saved with it.
  auto* importarXml = new QAction(QStringLiteral("Importar"), this);
  importarXml->setObjectName("actimportarxml");
  importarXml->setProperty("tag", 2);
  addAction(importarXml);
  tbx->addAction(importarXml);
  connect(importarXml, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      const auto arquivo = session().interaction().chooseOpenFile(
          "Selecione a NFE ou CTE",
          "Arquivos XML (*.XML *.xml);;Arquivos NFE (*-nfe.XML *-nfe.xml);;Todos os Arquivos (*)");
      // Cancelling the file dialog and an empty path are treated alike: nothing is read and no
      // message appears.
      if (!arquivo || arquivo->empty()) return;
      const std::string texto = TControllerImportarXML::LerArquivo(*arquivo);
      // The text shown changes only if the rules accepted the document for this entry.
      if (regras_->ImportarXML(texto)) abrirXml();
    });
  });
  auto* exportar = new QAction(QStringLiteral("Exportar XML"), this);
  exportar->setObjectName("actexportarxml");
  addAction(exportar);
  tbx->addAction(exportar);
  connect(exportar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      const std::string dsxml = qryentradaxml_->active() && !qryentradaxml_->isEmpty() &&
                                        !qryentradaxml_->field("dsxml").isNull()
                                    ? qryentradaxml_->field("dsxml").asString()
                                    : std::string();
      // Checked before the folder is asked for, so the user does not pick a destination for a
      // document that is not there.
      if (dsxml.empty()) throw core::ValidationError("Não há nota fiscal para ser exportada.");
      const auto pasta = session().interaction().chooseFolder("Selecione o diretório");
      if (!pasta || pasta->empty()) return;
      auto texto = [this](const char* c) { return qry_->field(c).isNull() ? std::string() : qry_->field(c).asString(); };
      // The access key and the number go along with the document text; either may be empty,
      // because nulls are turned into empty texts.
      TControllerAquisicaoEntrada::ExportarXML(*pasta, dsxml, texto("nuchavenfe"), texto("nuentrada"));
      session().interaction().inform("Exportação concluída!");
    });
  });
  // The document's printed form: the DANFE of an NF-e, on paper or as PDF.
  auto* imprimirNfe = new QAction(QStringLiteral("Imprimir"), this);
  imprimirNfe->setObjectName("actimprimirnfe");
  addAction(imprimirNfe);
  tbx->addAction(imprimirNfe);
  connect(imprimirNfe, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (!qry_->active() || qry_->isEmpty() || qry_->field("cdentrada").isNull()) return;
      const std::string modelo = qry_->field("nudocfiscalicms").isNull() ? "" : qry_->field("nudocfiscalicms").asString();
      // The model decides the layout. Comparing with 55 first avoids the database lookup for the
      // common NF-e, and only other models are checked for being transport documents.
      if (modelo != "55" && documentoTransporte(modelo)) {
        const bool guardado =
            qryentradaxml_->active() && !qryentradaxml_->isEmpty() && !qryentradaxml_->field("dsxml").isNull();
        const std::string dsxml = guardado ? qryentradaxml_->field("dsxml").asString() : std::string();
        // A transport document is printed from the stored text and is skipped quietly when there
        // is none. An NF-e, further down, is instead printed by the entry's code, and the text is
        // read there from the entradaxml table.
        if (!dsxml.empty()) einvoice::VisualizarDACTEDaEmpresa(dsxml, false, false);
        return;
      }
      if (modelo != "55") return;
      einvoice::TDfeZazi::ImprimirBanco("entradaxml", qry_->field("cdentrada").asInt64());
    });
  });
  // The stored document as a tree of its elements.
  auto* exibir = new QAction(QStringLiteral("Exibir XML"), this);
  exibir->setObjectName("actExibirXML");
  addAction(exibir);
  tbx->addAction(exibir);
  connect(exibir, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (!qryentradaxml_->active() || qryentradaxml_->isEmpty() || qryentradaxml_->field("dsxml").isNull()) return;
      const std::string dsxml = qryentradaxml_->field("dsxml").asString();
      if (!dsxml.empty()) einvoice::ExibirXMLEmArvore("Exibir XML", dsxml);
    });
  });
  auto* exportarPdf = new QAction(QStringLiteral("Exportar PDF"), this);
  exportarPdf->setObjectName("actexportarpdf");
  addAction(exportarPdf);
  tbx->addAction(exportarPdf);
  connect(exportarPdf, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      const std::string dsxml = qryentradaxml_->active() && !qryentradaxml_->isEmpty() &&
                                        !qryentradaxml_->field("dsxml").isNull()
                                    ? qryentradaxml_->field("dsxml").asString()
                                    : std::string();
      if (dsxml.empty()) throw core::ValidationError("Não há nota fiscal para ser exportada.");
      const auto pasta = session().interaction().chooseFolder("Selecione o diretório");
      if (!pasta || pasta->empty()) return;
      const std::string modelo = qry_->field("nudocfiscalicms").isNull() ? "" : qry_->field("nudocfiscalicms").asString();
      // Model 57 gives the transport document's PDF and model 55 the NF-e's. An empty result means
      // no file was made, so the closing message is skipped; other models leave without a message.
      if (modelo == "57") {
        if (einvoice::DACTEPDFDaEmpresa(dsxml, *pasta, false, false).empty()) return;
      } else if (modelo == "55") {
        if (einvoice::TControllerFaturamentoNFE::exportarpdf(*pasta, dsxml).empty()) return;
      } else {
        return;
      }
      session().interaction().inform("Exportação concluída!");
    });
  });
  xl->addWidget(tbx);
  auto* texto = new QPlainTextEdit(xml);
  texto->setObjectName("memxml");
  texto->setReadOnly(true);
  xl->addWidget(texto, 1);

  criarConsulta(pag("tbsConsulta", "Consulta"));

  // Every grid of the entry with a navigator also shows and hides its
  // group-by box from it.
  for (const char* nome : {"entradaefd0450", "entradac111", "entradarelacionada", "entradaajusteicms"}) {
    // Found by the names built from the detail's table, such as tlbentradac111 and grdentradac111.
    // A pair that is not complete is skipped, and since all four grids come from code above, this
    // loop has to stay at the end.
    auto* tb = findChild<QToolBar*>(QString("tlb") + nome);
    auto* g = findChild<widgets::DataGrid*>(QString("grd") + nome);
    if (tb && g) ui::view::AgruparNavegador(*tb, *g);
  }
}

// The EFD register 0450 notes of the entry and, beside them, the processes
// (register C111) the current note cites.
void Tfrmentrada::criarInformacoesComplementares(QWidget* pagina) {
  // Places notes and processes side by side, with three parts of the width for the notes and two
  // for the processes. The two queries form a chain: the entry owns the notes and a note owns the
  // processes, so each level must be stored before the next gets a row.
  auto* l = new QHBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  ligarDetalhe(*qry_, *qryentradaefd0450_, {"cdentrada", "entradaefd0450"});
  QWidget* notas = nullptr;
  gradeDetalhe(this, notas, *qry_, *qryentradaefd0450_, "entradaefd0450",
               {largura(colunaLista("cdefd0450", "Informação Complementar", "efd0450"), 240),
                col("dscomplemento", "Complemento", false, true, 320)});
  notas->setParent(pagina);
  l->addWidget(notas, 3);
  qryentradaefd0450_->beforeInsert = [this](db::Dataset&) { postarCabecalhoNovo(); };
  // A process belongs to the current note: a new one takes its code, and the
  // note being typed is posted first.
  ligarDetalhe(*qryentradaefd0450_, *qryentradac111_, {"cdentradaefd0450", "entradac111"});
  qryentradac111_->beforeInsert = [this](db::Dataset&) {
    // Posting first gives the note its place as the current row, which the new process then takes
    // its code from. Only after that can the test below tell whether a note exists at all.
    if (qryentradaefd0450_->editing()) qryentradaefd0450_->post();
    if (!qryentradaefd0450_->active() || qryentradaefd0450_->isEmpty())
      throw core::ValidationError("Informe a informação complementar antes do processo.");
  };
  QWidget* processos = nullptr;
  grdentradac111_ = gradeDetalhe(this, processos, *qry_, *qryentradac111_, "entradac111",
                                 {largura(colunaLista("cdtpc111", "Tipo", "tpc111"), 150), col("nuprocesso", "Nº Processo", false, true, 200)});
  processos->setParent(pagina);
  l->addWidget(processos, 2);
}

// "Compra Relacionada": other stored entries by their number, a list when
// several share it; a double click opens the entry or its supplier.
void Tfrmentrada::criarCompraRelacionada(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  db::Query& r = *qryentradarelacionada_;
  ligarDetalhe(*qry_, r, {"cdentrada", "entradarelacionada"});
  r.beforeInsert = [this](db::Dataset&) { postarCabecalhoNovo(); };
  r.onChange(
      "nuentradaorigem",
      [&r](db::Field& f) {
        // Clearing the number does not search, so an empty row can be left or cancelled without an
        // error.
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        // The number typed is not the entry's key, and several suppliers may use the same one.
        // This call turns it into one entry's code, and a result of zero or less is reported on
        // the number's own field.
        const std::int64_t cd = ui::TfrmSelecionarEntrada::GetCdEntrada(core::parseInt64(f.asString()));
        if (cd <= 0) throw core::ValidationError("Compra " + f.asString() + " não encontrada.", "nuentradaorigem");
        // Fills the rest of the row from the entry found. The search button further down ends in
        // the same call, so typing and choosing give the same row.
        TControllerAquisicaoEntrada::AdicionarEntradaRelacionada(r, cd);
      },
      TControllerAquisicaoEntrada::kGrupoRelacionada);
  QWidget* corpo = nullptr;
  auto busca = [](widgets::Column c) {
    c.editor = widgets::Editor::Search;
    return c;
  };
  widgets::DataGrid* g =
      gradeDetalhe(this, corpo, *qry_, r, "entradarelacionada",
                   {busca(col("nuentradaorigem", "Compra", false, true, 100)), col("dtemissao", "Emissão", true),
                    col("dtsaida", "Entrada", true), col("cdfornecedor", "Cód Fornecedor", true),
                    col("nmfornecedor", "Fornecedor", true, true, 260), col("vltotal", "Total", true),
                    col("vlicms", "ICMS", true), col("vlipi", "IPI", true)});
  corpo->setParent(pagina);
  l->addWidget(corpo, 1);
  // "Compra" searches the goods receipts while the entry is typed; the one
  // chosen fills the row as a typed number does.
  connect(g, &widgets::DataGrid::searchRequested, this, [this, g, &r] {
    ui::view::acao(this, [this, g, &r] {
      if (!qry_->editing()) return;
      const QModelIndex i = g->view()->currentIndex();
      // The search button works for the number column alone; the other columns only show what that
      // entry holds.
      if (!i.isValid() || i.column() != g->model().columnOf("nuentradaorigem")) return;
      const std::int64_t cd = ui::view::LocalizarEntrada(0);
      if (cd > 0) TControllerAquisicaoEntrada::AdicionarEntradaRelacionada(r, cd);
    });
  });
  aoEvento(g->view()->viewport(), [this, g, &r](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    // The handler sits on the viewport, so the mouse position is already in the coordinates
    // indexAt expects. Installed on the view itself it would be off by the height of the headers.
    const QModelIndex i = g->view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (!i.isValid()) return false;
    // Becomes true only if a record was opened. Otherwise the double click is passed on, so the
    // grid can still use it, for instance to start editing a cell.
    bool aberto = false;
    ui::view::acao(this, [&] {
      g->view()->setCurrentIndex(i);
      if (i.column() == g->model().columnOf("nuentradaorigem")) aberto = abrirRelacionado(r, "entrada", "cdentradaorigem");
      else if (i.column() == g->model().columnOf("cdfornecedor")) aberto = abrirRelacionado(r, "fornecedor", "cdfornecedor");
    });
    return aberto;
  });
}

// A new entry is posted before its first detail row and goes on being typed.
void Tfrmentrada::postarCabecalhoNovo() {
  // Only an entry being inserted lacks a stored row for details to point to. One already being
  // edited has its code and needs no posting.
  if (qry_->state() != db::Dataset::State::Insert) return;
  qry_->post();
  // Posting ends the typing state, so the entry goes back to editing at once and the user can
  // carry on with header and details.
  qry_->edit();
}

void Tfrmentrada::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("tlbconsulta");
  ui::view::AcoesConsulta(this, barra, {{"actconsultasaida", "Nota Fiscal", "saida"}},
                          [this](const std::string& t) { AtualizarConsulta(t); });
  // Created without SQL. The text and the columns depend on the consultation chosen and are set by
  // AtualizarConsulta, so until then the grid is empty.
  qryconsulta_ = std::make_unique<db::Query>(session().confire());
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  grdconsulta_->setLayoutStore(&layoutsEntrada(),
                               widgets::LayoutKey{persistence::hasSession() ? session().cdusuario() : 0, "frmentrada",
                                                  "grdconsulta"});
  // A double click on the product code opens the product, on the invoice
  // number the invoice.
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      // Without a chosen consultation there is no row to interpret.
      if (ftbl_consulta_.empty() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return;
      const QModelIndex atual = grdconsulta_->view()->currentIndex();
      if (!atual.isValid()) return;
      std::string tabela;
      if (atual.column() == grdconsulta_->model().columnOf("cddigitado")) tabela = "produto";
      else if (atual.column() == grdconsulta_->model().columnOf("nusaida")) tabela = "saida";
      // The name serves twice: as the table to open and, after "cd", as the field holding its
      // code. A click on nusaida gives saida and reads cdsaida. Other columns leave tabela empty
      // and open nothing.
      if (tabela.empty() || qryconsulta_->field("cd" + tabela).isNull()) return;
      ui::view::AbrirRegistro(this, tabela, qryconsulta_->field("cd" + tabela).asInt64());
    });
  });
  // Its navigator as every grid of the entry has: filter row, export, group-by box.
  QToolBar* nav = ui::view::Navegador(*grdconsulta_, pagina, "tlbconsultanavegador");
  ui::view::AgruparNavegador(*nav, *grdconsulta_);
  auto* topo = new QHBoxLayout;
  topo->addWidget(barra);
  topo->addWidget(nav, 1);
  l->addLayout(topo);
  l->addWidget(grdconsulta_, 1);
}

void Tfrmentrada::AtualizarConsulta(const std::string& tabela) {
  db::Query& c = *qryconsulta_;
  // Closed before the tests, so moving to a place without an entry empties the grid instead of
  // leaving the previous entry's rows there.
  c.close();
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdentrada").isNull()) return;
  // Remembered so that the header's scroll handler can repeat the consultation for the next entry.
  // It is stored in lower case because the comparison below, and the SQL lookup, use that
  // spelling.
  ftbl_consulta_ = core::lowerAscii(tabela);
  const std::string sql = TControllerAquisicaoEntrada::SQLConsulta(ftbl_consulta_);
  if (sql.empty()) return;
  // The query object is reused, so parameters from the previous SQL are dropped before the new
  // text brings its own.
  c.clearParams();
  c.setSql(sql);
  c.setParam("cdempresa", session().cdempresa());
  c.setParam("cdentrada", qry_->field("cdentrada").asInt64());
  c.open();
  if (ftbl_consulta_ == "saida")
    grdconsulta_->setColumns({col("nusaida", "Nota Fiscal"), col("dtemissao", "Emissão"), col("nmtpsaida", "Tipo"),
                              col("nuserie", "Série"), col("cddigitado", "Cód Produto"), col("nmproduto", "Produto"),
                              soma(col("qtitem", "Qtd")), col("vlunitario", "Vl Unitário"),
                              soma(col("vltotal", "Total"), true)});
  // Applied after the columns are set, so that the user's own widths and order win over the ones
  // designed here.
  grdconsulta_->restoreLayout();
}

void Tfrmentrada::abrirXml() {
  // Looked up by name because the form keeps no member for it. The XML query's handlers may call
  // this while the tab has no text box yet, and then there is nothing to show.
  auto* texto = findChild<QPlainTextEdit*>("memxml");
  if (!texto) return;
  // An entry without a stored document clears the box, which matters because the previous entry's
  // text would otherwise remain.
  const bool tem = qryentradaxml_->active() && !qryentradaxml_->isEmpty() &&
                   qryentradaxml_->fieldIndex("dsxml") >= 0 && !qryentradaxml_->field("dsxml").isNull();
  texto->setPlainText(tem ? QString::fromStdString(qryentradaxml_->field("dsxml").asString()) : QString());
}

void Tfrmentrada::criarAcoes() {
  // Reads the entry again from the database after an action that wrote to it outside the form's
  // own queries. Without an entry on screen it does nothing.
  auto reabrir = [this] {
    if (qry_->active() && !qry_->isEmpty()) Abrir(qry_->field("cdentrada").asInt64());
  };
  // Builds the handler for the six approval actions from the controller function each one runs. A
  // function that returns false changed nothing to show, so the entry is reopened only on true.
  auto aprovar = [this, reabrir](bool (*f)(TEntrada&)) {
    return [this, reabrir, f] {
      // Taken when the action runs, not when the menu is built, so it is the entry then on screen.
      // A code of 0 means there is no stored entry to approve.
      TEntrada& e = regras_->ftela.Fdados;
      if (e.cdentrada != 0 && f(e)) reabrir();
    };
  };
  criarOpcoes({
      {"Ajustar Qtd Devolução", "actajustarqtsaida", [this, reabrir] {
         // The returned quantities of the entry's items counted again from the invoices.
         if (!qry_->active() || qry_->isEmpty() || qry_->field("cdentrada").isNull()) return;
         if (TModelEntrada::AjustarQtSaida(static_cast<std::int32_t>(qry_->field("cdentrada").asInt64()))) reabrir();
       }},
      {"Aprovar Pagamento", "actaprovacao", aprovar(&TControllerEntrada::Aprovacao)},
      {"Aprovação Financeiro", "actaprovacaofinanceiro", aprovar(&TControllerEntrada::AprovacaoFinanceiro)},
      {"Aprovar Contas a Pagar", "actaprovacaoautpagto", aprovar(&TControllerEntrada::AprovacaoAutpagto)},
      {"Compra Referenciada", "actentradareferenciada", [this] {
         // The entries this one refers to, in the table editor.
         if (!qry_->active() || qry_->isEmpty() || qry_->field("cdentrada").isNull()) return;
         // The table editor is told which table to show and which column ties it to this entry,
         // here cdentrada with the entry's code.
         ui::TRecTabela r;
         r.iniciar();
         r.nmtabela = "entradareferenciada";
         r.codigo = qry_->field("cdentrada").asInt64();
         r.nmcodigo = "cdentrada";
         ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
       }},
      {"Desacordo CTE", "actctedesacordo", [this] { Tfrmdlgctedesacordo::Executar(this); }},
      {"Desaprovar pagamento", "actdesaprovacao", aprovar(&TControllerEntrada::Desaprovacao)},
      {"Desapagar pagamento financeiro", "actdesaprovacaofinanceiro",
       aprovar(&TControllerEntrada::DesaprovacaoFinanceiro)},
      {"Desaprovar Contas a Pagar", "actdesaprovacaoautpagto", aprovar(&TControllerEntrada::DesaprovacaoAutpagto)},
      {"Gerar Contas a Pagar", "actGerarAutPagto", [this] { regras_->GerarAutpagto(); }},
      {"Importar XML do diretorio", "actImportarDiretorioXML", [reabrir] {
         if (!TImportacaoEntradaXML::ImportarDiretorioNFE()) return;
         session().interaction().inform("XML´s Importado.");
         reabrir();
       }},
      {"Redefinir", "actredefinir", [this, reabrir] {
         // Generating the instalments again replaces stored payables, so the message and the
         // reopening come only after Redefinir reports success.
         if (qry_->active() && !qry_->isEmpty() &&
             finance::view::TfrmdlgGerarParcelamentoAutpagto::Redefinir(
                 static_cast<std::int32_t>(qry_->field("cdentrada").asInt64()))) {
           session().interaction().inform("Parcelamento de contas a pagar gerado!");
           reabrir();
         }
       }},
      {"Rateio", "actrateio", [this, reabrir] {
         if (!qry_->active() || qry_->isEmpty()) return;
         // The same apportionment as for a single item, but recorded against the entry and taken
         // from its total. A null total goes as zero.
         accounting::TrateioParametro p;
         p.tabela = "entrada";
         p.codigo = static_cast<std::int32_t>(qry_->field("cdentrada").asInt64());
         p.cdnatureza = 2;
         p.valor = qry_->field("vltotal").isNull() ? core::Currency{} : qry_->field("vltotal").asCurrency();
         if (accounting::view::Tfrmrateio::RateioValor(p, this)) reabrir();
       }},
      {"Devolução", "actdevolucao", [this] {
         if (!qry_->active() || qry_->isEmpty()) return;
         // The rules are given the dialog as a function to call, so they can decide on the return
         // without depending on the window. They answer with the new invoice's code, and 0 means
         // none was made.
         const std::int32_t cd =
             regras_->Devolucao(&invoicing::view::TfrmdlgGerarSaida::GerarEntradaDevolucao);
         if (cd == 0) return;
         ui::view::AbrirRegistro(this, "saida", cd);
       }},
  });
  // "Copiar": a copy of the entry shown, with its own number, series, issue
  // and due date, stored at once and opened.
  auto* copiar = new QAction(QStringLiteral("Copiar"), this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (!qry_->active() || qry_->isEmpty() || qry_->field("cdentrada").isNull()) return;
      if (!session().interaction().confirm("Copiar a nota " + qry_->field("nuentrada").asString() + "?")) return;
      // The dialog returns 0 when it is cancelled, and the entry on screen then stays. Any other
      // value is the code of the stored copy, which replaces it.
      const std::int32_t cd =
          Tfrmcopiarentrada::Copiar(static_cast<std::int32_t>(qry_->field("cdentrada").asInt64()), this);
      if (cd != 0) Abrir(cd);
    });
  });
  // "Importar NFE": a new entry from a supplier's XML file, reviewed, saved
  // with its text and opened.
  auto* importar = new QAction(QStringLiteral("Importar NFE"), this);
  importar->setObjectName("actimportarnfe");
  addAction(importar);
  barraRegistro()->addAction(importar);
  connect(importar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      const auto arquivo = session().interaction().chooseOpenFile("Abrir", "Arquivo XML (*.xml)");
      if (!arquivo) return;
      const std::string texto = TControllerImportarXML::LerArquivo(*arquivo);
      // The review form is passed in as a function, so the controller leads the import and calls
      // the form when it needs the user. A result of 0 leaves the present entry open.
      const std::int32_t cd = TControllerEntradaImportarXML::Executar(texto, &Tfrmentradaimportarxml::ImportarXML);
      if (cd != 0) Abrir(cd);
    });
  });
  // "Redefinir" also on the payables' toolbar, beside "Baixar Contas a Pagar".
  if (QAction* a = acao("actredefinir"))
    if (auto* barra = findChild<QToolBar*>("tlbautpagto")) barra->addAction(a);
  // The referenced purchases are open to change also while the entry is typed.
  if (QAction* a = acao("actentradareferenciada")) a->setProperty("tag", 0);
  // Set here because the two actions were created by criarOpcoes above, and are looked up by name.
  // An action that is not found is skipped.
  if (QAction* a = acao("actaprovacao")) a->setShortcut(QKeySequence(QStringLiteral("Shift+F5")));
  if (QAction* a = acao("actdesaprovacao")) a->setShortcut(QKeySequence(QStringLiteral("Shift+F6")));
  // Ctrl+F7 goes to the item grid (on its tab), Ctrl+F9 back to the number.
  auto* grade = new QAction(this);
  grade->setObjectName("actgrade");
  grade->setShortcut(QKeySequence(QStringLiteral("Ctrl+F7")));
  // The shortcut works wherever the focus is within this window. Adding the action to the form is
  // what makes the key active, since this action has no button or menu entry.
  grade->setShortcutContext(Qt::WindowShortcut);
  addAction(grade);
  connect(grade, &QAction::triggered, this, [this] {
    if (auto* pgc = findChild<QTabWidget*>("pgc"))
      if (QWidget* produtos = findChild<QWidget*>("tbsProdutos"); produtos && pgc->currentWidget() != produtos)
        pgc->setCurrentWidget(produtos);
    // Comes after the change of tab, so the grid is on screen when it takes the focus.
    tbv_->view()->setFocus();
  });
  auto* superior = new QAction(this);
  superior->setObjectName("actsuperior");
  superior->setShortcut(QKeySequence(QStringLiteral("Ctrl+F9")));
  superior->setShortcutContext(Qt::WindowShortcut);
  addAction(superior);
  connect(superior, &QAction::triggered, this, [this] { edtcodigo()->setFocus(); });
}

void Tfrmentrada::criarExibir(QToolBar* barra) {
  // "Exibir": the column views of the item grid; each one's state is kept for
  // the user, except "ICMS Diferido", which starts as designed every time.
  const std::vector<VistaColunas> vistas = {
      {"actexibirunidadetributavel", "Unidade Tributável",
       {"cdunidadetributavel", "nmunidadetributavel", "qtitemtributavel", "vlunitariotributavel"}},
      {"actexibiricmsst", "ICMS Sub Tributária",
       {"vlicmssubtrib", "vlbaseicmssubtrib", "alicmssubtrib", "cdmodbcsticms", "prmrgvladicionadoicmssubtrib"}},
      {"actexibiricms", "ICMS",
       {"nusticms", "vlicms", "vlbaseicms", "alicms", "bobaseicmsajuste", "borecuperaicms", "alicmsred", "boicmsajuste",
        "cdmodbcicms"}},
      {"actexibiripi", "IPI", {"vlipi", "vlbaseipi", "alipi", "nustipi"}},
      {"actexibirpis", "PIS", {"vlpis", "vlbasepis", "alpis", "nustpis"}},
      {"actexibircofins", "COFINS", {"vlcofins", "vlbasecofins", "alcofins", "nustcofins", "borecuperacofins"}},
      {"actexibiricmsdiferido", "ICMS Diferido", {"vicmsop", "vicmsdif", "pdif"}, false},
      {"actexibirnucotacao", "Nº Cotação", {"nucotacao"}},
      {"actexibirnuitem", "Nº Item", {"nuitem"}},
      {"actexibiricmsajuste", "ICMS Ajuste",
       {"cdspedc197ajuste", "alicmsajuste", "vlicmsajuste", "vlbaseicmsajuste", "boicmscreditoajuste"}},
      {"actexibircdtpitordcompra", "Tipo Lote", {"cdtpitordcompra"}},
      {"actexibircdtpflorada", "Tipo Florada", {"cdtpflorada"}},
  };
  // Each view groups columns that are shown or hidden together. The keys must match the field
  // names of colunasItem, because aoMostrar applies them to the grid by name.
  menuExibir(this, barra, *tbv_, vistas);
}

// "Exibir Campos (F8)" on the item toolbar and the item grid's pop-up menu,
// and the rows as high as their text while "Altura automática" is down;
// neither is kept.
void Tfrmentrada::criarCamposItem(QToolBar* barra) {
  QAction* campos = barra->addAction(QStringLiteral("Exibir Campos (F8)"));
  campos->setObjectName("actExibirCampos");
  campos->setShortcut(QKeySequence(Qt::Key_F8));
  campos->setShortcutContext(Qt::WindowShortcut);
  addAction(campos);
  // The same action serves toolbar, key and pop-up menu. With the policy on the next line, Qt
  // builds the menu from the actions added to the view.
  tbv_->view()->addAction(campos);
  tbv_->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(campos, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { exibirCampos(); }); });
  QAction* altura = barra->addAction(QStringLiteral("Altura automática"));
  altura->setObjectName("actalturaautomatica");
  altura->setCheckable(true);
  addAction(altura);
  connect(altura, &QAction::toggled, this, [this](bool on) { tbv_->setAutoRowHeight(on); });
}

// Every item column in the chooser, the visible ones ticked; on OK exactly
// the ticked ones are shown.
void Tfrmentrada::exibirCampos() {
  // Three lists prepared for the chooser: field names and captions run in step, position by
  // position, while visiveis holds just the fields ticked and is changed by the dialog.
  std::vector<std::string> nomes, titulos, visiveis;
  for (const widgets::Column& c : tbv_->columns()) {
    nomes.push_back(c.field);
    // The caption falls back to the field's display name and then to the field name itself, so
    // each line of the chooser has something to read.
    std::string titulo = c.caption;
    if (titulo.empty() && qryitentrada_->hasField(c.field)) titulo = qryitentrada_->field(c.field).displayName();
    titulos.push_back(titulo.empty() ? c.field : titulo);
    if (c.visible) visiveis.push_back(c.field);
  }
  if (!ui::view::ExibirCampos(nomes, titulos, visiveis)) return;
  // Goes through a copy, because setColumnVisible alters the grid's own column list during the
  // loop. A column missing from visiveis is hidden, not left as it was.
  for (const widgets::Column& c : std::vector<widgets::Column>(tbv_->columns()))
    tbv_->setColumnVisible(c.key(), std::find(visiveis.begin(), visiveis.end(), c.field) != visiveis.end());
}

// The way in for the other parts of the form: actions, the rules' abrir callback and the dialogs
// all open an entry through here, so they get the same record handling as the number box.
bool Tfrmentrada::Abrir(std::int64_t cdentrada) { return controlador().RegistroAbrir(cdentrada); }

bool Tfrmentrada::Novo() { return controlador().Novo(); }

// Starts an entry from a purchase order, with prepared entry data and the document's text. It goes
// through the rules instead of the record controller because the order's contents have to be
// carried over.
bool Tfrmentrada::Novo(const purchasing::TOrdCompra& ordem, const TEntrada& entrada, const std::string& dsxml) {
  return regras_->NovoOrdCompra(ordem, entrada, dsxml);
}

// Double clicks open the records the entry names: the header's captions, the
// item cells by their column, the payable's number.
void Tfrmentrada::ligarAberturas() {
  struct Abertura {
    const char* widget;
    // Order is priority. For lblcodigo the customer is tried first; if cdcliente is null and
    // cdfornecedor is 42, abrirRelacionado refuses the first and supplier 42 opens.
    std::vector<std::pair<const char*, const char*>> alvos;  // table, field; the first found opens
  };
  const Abertura cabecalho[] = {
      {"lblcodigo", {{"cliente", "cdcliente"}, {"fornecedor", "cdfornecedor"}}},
      {"txtnmcliente", {{"cliente", "cdcliente"}}},
      {"txtnmfornecedor", {{"fornecedor", "cdfornecedor"}}},
      {"lblcdcondpagto", {{"condpagto", "cdcondpagto"}}},
      {"lblcdtransportadora", {{"transportadora", "cdtransportadora"}}},
      {"txtnmtransportadora", {{"transportadora", "cdtransportadora"}}},
      {"lblcdtpentrada", {{"tpentrada", "cdtpentrada"}}},
  };
  for (const Abertura& a : cabecalho) {
    QWidget* w = findChild<QWidget*>(a.widget);
    if (!w) continue;
    // The targets are copied into the handler, since the array of this function is gone by the
    // time anyone clicks.
    aoEvento(w, [this, alvos = a.alvos](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [&] {
        for (const auto& [tabela, campo] : alvos)
          if (abrirRelacionado(*qry_, tabela, campo)) return;
      });
      // The double click is used up even when no record was opened, unlike in the grids below.
      return true;
    });
  }
  // The item cells by their column, the payable by its number; a double
  // click elsewhere goes on to the grid.
  auto celulas = [this](widgets::DataGrid* grade, db::Dataset& ds,
                        std::vector<std::pair<const char*, std::pair<const char*, const char*>>> alvos) {
    // The query is captured by reference, which holds because it belongs to the form and the
    // destructor removes these handlers first.
    aoEvento(grade->view()->viewport(), [this, grade, &ds, alvos](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      const QModelIndex i = grade->view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
      if (!i.isValid()) return false;
      bool aberto = false;
      ui::view::acao(this, [&] {
        for (const auto& [coluna, alvo] : alvos)
          if (i.column() == grade->model().columnOf(coluna)) {
            // Makes the clicked row current before the code is read. The dataset's fields belong
            // to its current row, so otherwise the record of another row could open.
            grade->view()->setCurrentIndex(i);
            aberto = abrirRelacionado(ds, alvo.first, alvo.second);
            return;
          }
      });
      return aberto;
    });
  };
  // The column clicked and the field that holds the key can differ: cddigitado shows the code as
  // typed while cdproduto identifies the product, and nusaida shows a number while cdsaida is the
  // key.
  celulas(tbv_, *qryitentrada_,
          {{"cddigitado", {"produto", "cdproduto"}},
           {"cdordproducao", {"ordproducao", "cdordproducao"}},
           {"cdcfop", {"cfop", "cdcfop"}},
           {"nusaida", {"saida", "cdsaida"}},
           {"cdordcompra", {"ordcompra", "cdordcompra"}},
           {"cdorcamento", {"orcamento", "cdorcamento"}}});
  celulas(grdautpagto_, *qryautpagto_, {{"nuautpagto", {"autpagto", "cdautpagto"}}});
}

bool Tfrmentrada::abrirRelacionado(const db::Dataset& ds, const std::string& tabela, const std::string& campo) {
  // Opens nothing while the entry is being typed, nor for a missing, null or zero code. The false
  // result is what lets a caller try its next target or pass the click on to the grid.
  if (qry_->editing() || !ds.active() || ds.isEmpty() || !ds.hasField(campo) || ds.field(campo).isNull() ||
      ds.field(campo).asInt64() == 0)
    return false;
  return ui::view::AbrirRegistro(this, tabela, ds.field(campo).asInt64());
}

void Tfrmentrada::actSalvarExecute() {
  // Taking the focus away makes the editor in use finish its input, so a value typed just before
  // saving is included. Salvar must therefore come second.
  if (QWidget* w = focusWidget()) w->clearFocus();
  regras_->Salvar();
}

// Brings the form to its starting state: item columns according to their views, fields closed for
// typing, and the cursor in the number box ready for an entry. Actions without a list of columns
// contribute nothing to the loop.
void Tfrmentrada::aoMostrar() {
  // The item columns follow their views as the user left them.
  for (QAction* a : actions())
    for (const QString& c : a->property("colunas").toStringList()) tbv_->setColumnVisible(c.toStdString(), a->isChecked());
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QStringLiteral("Compra"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::receipts::view
