/*
 * Builds the search forms for MDFE manifests and CIOT freight operations, each with its own
 * criteria, grid and model. A constructor lays out named edits; LerCriterios later finds them by
 * those names and copies their text into the model, so the names on both sides have to agree. The
 * manifest form also exports and prints the chosen rows through two operations installed from
 * outside and shared by the whole program. The free functions at the end reach each form through
 * Instancia and are what the searches registry calls.
 */
#include "ui/search/view/localizar_mdfe.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

#include <string>
#include <tuple>
#include <utility>

#include "persistence/sessioncontext.h"
#include "session/classe/sessao.h"
#include "ui/search/classe/localizar.h"
#include "ui/record/controller/cxgrid.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

TfrmLocalizarMDFE::ExportacaoXml& exportacaoMdfe() {
  static TfrmLocalizarMDFE::ExportacaoXml f;
  return f;
}

TfrmLocalizarMDFE::ImpressaoDAMDFE& impressaoDamdfe() {
  static TfrmLocalizarMDFE::ImpressaoDAMDFE f;
  return f;
}

// The soma argument is both the display mask and the switch for the footer total. VLCARGA passes
// kMoeda and gets a mask, a sum and a fixed width; NUPLACA passes nothing and keeps the column's
// defaults.
widgets::Column colunaMdfe(const char* campo, const char* caption, const char* soma = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) {
    c.mask = soma;
    c.footer = widgets::Summary::Sum;
    c.width = 110;  // room for the sum under it, rows read or not
  }
  return c;
}

// An edit that isn't found reads as empty text, so a misspelt name raises no error and the
// criterion is simply blank. Typed text is normalised: " abc1234 " becomes "ABC1234".
std::string textoMdfeDe(const QWidget* dono, const char* nome) {
  const auto* e = dono->findChild<QLineEdit*>(QString::fromLatin1(nome));
  return e ? e->text().trimmed().toUpper().toStdString() : std::string();
}

}  // namespace

void TfrmLocalizarMDFE::InstalarExportacaoXml(ExportacaoXml f) { exportacaoMdfe() = std::move(f); }
void TfrmLocalizarMDFE::InstalarDAMDFE(ImpressaoDAMDFE f) { impressaoDamdfe() = std::move(f); }

TfrmLocalizarMDFE::TfrmLocalizarMDFE(QWidget* parent)
    : TfrmLocalizarMDFE(std::make_unique<TLocalizarMDFE>(session().confire()), parent) {}

// The base takes *modelo first, while the parameter still owns it; only then does modelo_ take
// ownership.
TfrmLocalizarMDFE::TfrmLocalizarMDFE(std::unique_ptr<TLocalizarMDFE> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar MDFE"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarMDFE");
  actexcel()->setToolTip(QStringLiteral("Exportar para Excel"));
  ckballrecords()->hide();
  QGridLayout* g = painelCriterios();
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 0, 0});
  AdicionarLookup("Tipo", "cdtpmdfe", "nmtpmdfe", {g, 1, 0}, {}, true);
  AdicionarLookup("Status", "cdstmdfe", "nmstmdfe", {g, 2, 0});
  AdicionarLookup(QString::fromUtf8("Série"), "cdserie", "nmserie", {g, 3, 0}, {}, true);
  // Vehicle and trailer share one pair of callbacks. Each lambda keeps its own std::string copy of
  // the edit's name, which tells the shared handler which of the two fields to work on.
  for (auto [rotulo, edit, linha] : {std::tuple{"Veiculo", "edtnuplacaveiculo", 4},
                                     std::tuple{"Reboque", "edtnuplacareboque", 5}})
    AdicionarBusca(
        QString::fromUtf8(rotulo), QString::fromLatin1(edit), {g, linha, 0},
        [this, edit = std::string(edit)] { TLocalizar::edtnuplacaveiculoPropertiesButtonClick(surface(), edit); },
        [this, edit = std::string(edit)] {
          // Trailer plates are checked against the same "veiculo" table as vehicle plates.
          TLocalizar::ConferirExistente(surface(), edit, "veiculo", "nuplaca", "Veículo", false);
        });
  AdicionarLookup("UF Carregamento", "cdufinicio", "sguf", {g, 0, 4});
  AdicionarLookup(QString::fromUtf8("Município"), "cdmunicipiocarregamento", "nmmunicipio", {g, 1, 4});
  AdicionarLookup("UF Descarregam", "cduffim", "sguf", {g, 2, 4});
  AdicionarLookup(QString::fromUtf8("Município"), "cdmunicipiodescarregamento", "nmmunicipio", {g, 3, 4});
  AdicionarCodigo("Fornecedor", "fornecedor", {g, 4, 4});
  AdicionarCodigo("Condutor", "transportadora", {g, 5, 4});
  // The CT-e and invoice numbers, each shown only to a company that issues them;
  // without CT-e the invoice's number takes its line.
  const app::TSessao* sessao = app::TSessao::instance();
  // Without a session both flags are false, so both fields are hidden.
  const bool bocte = sessao && sessao->empresa.bocte == "S", bosaida = sessao && sessao->empresa.bosaida == "S";
  EdtCodigo* cte = AdicionarBusca(
      "CTE", "edtnucte", {g, bocte ? 6 : 7, 0},
      [this] { TLocalizar::edtnuctePropertiesButtonClick(surface(), "edtnucte"); },
      [this] { TLocalizar::ConferirExistente(surface(), "edtnucte", "cte", "nucte", "Cte", true); });
  EdtCodigo* saida = AdicionarBusca(
      "Nota Fiscal", "edtnusaida", {g, bocte ? 7 : 6, 0},
      [this] { TLocalizar::edtnusaidaPropertiesButtonClick(surface(), "edtnusaida"); },
      [this] { TLocalizar::ConferirExistente(surface(), "edtnusaida", "saida", "nusaida", "Nota Fiscal", true); });
  for (auto [edit, visivel] : {std::pair{static_cast<QWidget*>(cte), bocte}, std::pair{static_cast<QWidget*>(saida), bosaida}}) {
    edit->setVisible(visivel);
    // The label's name is derived from the edit's: "edtnucte" loses its first three letters and
    // becomes "lblnucte". An edit named without a three-letter prefix would leave its label on
    // screen.
    if (QWidget* rotulo = findChild<QWidget*>("lbl" + edit->objectName().mid(3))) rotulo->setVisible(visivel);
  }
  AdicionarFaixaValor("Valor", "vlcarga", {g, 6, 4});
  AdicionarFaixaValor("Peso", "qtcarga", {g, 7, 4}, {}, " ,0.000;- ,0.000");

  DefinirColunas({colunaMdfe("NUMDFE", "MDFE"), colunaMdfe("DTEMISSAO", "Emissão"), colunaMdfe("NMTPMDFE", "Tipo"),
                  colunaMdfe("NUPLACA", "Veículo"), colunaMdfe("SGUFC", "UF Carreg"),
                  colunaMdfe("SGUFD", "UF Descarreg"), colunaMdfe("VLCARGA", "Valor", kMoeda),
                  colunaMdfe("QTCARGA", "Peso", " ,0.000;- ,0.000"), colunaMdfe("NMSTMDFE", "Status"),
                  colunaMdfe("CDMDFE", ""), colunaMdfe("NUCOR", ""), colunaMdfe("VVALEPED", "Vl Pedágio", kMoeda)});
  // The code and the colour are data for the program, not for the user, so they are columns
  // without a caption and hidden.
  for (const char* c : {"CDMDFE", "NUCOR"}) grd()->setColumnVisible(c, false);
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
  // The status colour: red rows bold and struck out, blue rows bold, others only coloured.
  grd()->setRowStyle([](const db::Dataset& row) {
    widgets::RowStyle s = TControllerCxGrid::AplicarNucor(row);
    if (!s.color) return s;
    // These colours hold red in the low byte: 0x0000FF is red and 0xFF0000 is blue, the reverse of
    // the usual web notation. Rows without a colour have already left with their style unchanged.
    s.bold = *s.color == 0x0000FF || *s.color == 0xFF0000;
    s.strikeOut = *s.color == 0x0000FF;
    return s;
  });

  // The operation is looked up on each click, so one installed after the form was built still
  // works. An empty selection and a cancelled folder choice both end quietly; a false result from
  // the export shows no completion message.
  AdicionarEntrada(AdicionarMenu("mnuexportar", "Exportar"), "actexportarxml", "Exportar XML", [this] {
    const auto cods = Selecionados();
    if (cods.empty()) return;
    if (!exportacaoMdfe()) return session().interaction().inform("A operação não está disponível.");
    const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
    if (!pasta) return;
    if (exportacaoMdfe()(*pasta, cods)) session().interaction().inform("Exportação concluída!");
  });
  // The DAMDFE of the chosen manifests, previewed or written as PDF.
  for (auto [menu, nome, pdf] : {std::tuple{"mnuimprimir", "actimprimirdamdfe", false},
                                 std::tuple{"mnupdf", "actpdfdamdfe", true}}) {
    QAction* a = AdicionarEntrada(AdicionarMenu(menu, pdf ? QStringLiteral("PDF") : QStringLiteral("Imprimir")), nome,
                                  QStringLiteral("Damdfe"), [this, pdf = pdf] {
                                    const auto cods = Selecionados();
                                    if (impressaoDamdfe() && !cods.empty()) impressaoDamdfe()(cods, pdf);
                                  });
    // Unlike the XML export, which stays enabled and says when it isn't available, these entries
    // are enabled or disabled once, here. Installing the DAMDFE operation later doesn't enable
    // them on a form already built.
    a->setEnabled(static_cast<bool>(impressaoDamdfe()));
  }
}

TfrmLocalizarMDFE::~TfrmLocalizarMDFE() = default;

void TfrmLocalizarMDFE::LerCriterios() {
  TLocalizarMDFE& m = *modelo_;
  m.nuplacaveiculo = textoMdfeDe(this, "edtnuplacaveiculo");
  m.nuplacareboque = textoMdfeDe(this, "edtnuplacareboque");
  m.cdfornecedor = textoMdfeDe(this, "edtcdfornecedor");
  m.cdtransportadora = textoMdfeDe(this, "edtcdtransportadora");
  m.nucte = textoMdfeDe(this, "edtnucte");
}

// Marked rows come back in bookmark order, and a bookmark that can't be reached is skipped. With
// rows 12 and 15 marked the result is {12, 15}; with none marked and the cursor on 9 it is {9}. It
// is empty only when the query is closed or has no rows.
std::vector<std::int64_t> TfrmLocalizarMDFE::Selecionados() {
  db::Query& q = modelo_->query();
  std::vector<std::int64_t> v;
  if (!q.active() || q.isEmpty()) return v;
  {
    // Visiting bookmarks moves the query's cursor. The guard is confined to this block so that it
    // has ended before the row under the cursor is read below.
    db::DatasetPositionGuard guarda(q);
    for (db::Bookmark b : grd()->selectedBookmarks())
      if (q.gotoBookmark(b)) v.push_back(q.field("cdmdfe").asInt64());
  }
  if (v.empty()) v.push_back(q.field("cdmdfe").asInt64());
  return v;
}

std::int64_t TfrmLocalizarMDFE::LocalizarMDFE() {
  // On the first call the query isn't open yet, so nothing is searched before the form appears.
  if (modelo_->query().active()) btnFindClick();
  return Executar();
}

TfrmLocalizarCIOTDOC::TfrmLocalizarCIOTDOC(QWidget* parent)
    : TfrmLocalizarCIOTDOC(std::make_unique<TLocalizarCIOTDOC>(session().confire()), parent) {}

TfrmLocalizarCIOTDOC::TfrmLocalizarCIOTDOC(std::unique_ptr<TLocalizarCIOTDOC> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar CIOT"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarCIOTDOC");
  actexcel()->setToolTip(QStringLiteral("Exportar para Excel"));
  // "Todos os registros" whatever the company's fetching in steps.
  ckballrecords()->setVisible(true);
  QGridLayout* g = painelCriterios();
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 0, 0});
  AdicionarBusca(
      QString::fromUtf8("Veículo"), "edtnuplaca", {g, 1, 0},
      [this] { TLocalizar::edtnuplacaveiculoPropertiesButtonClick(surface(), "edtnuplaca"); },
      [this] { TLocalizar::ConferirExistente(surface(), "edtnuplaca", "veiculo", "nuplaca", "Veículo", false); });
  int l = 2;
  for (auto [rotulo, nome] : {std::pair{"Destinatário", "destinatario"}, {"Subcontratante", "subcontratante"},
                              {"Consignatário", "consignatario"}, {"Contratante", "contratante"},
                              {"Tomador", "tomador"}})
    AdicionarCodigo(QString::fromUtf8(rotulo), "cliente", {g, l++, 0}, nome);
  // Owner and driver are both looked up in "transportadora", so the last argument is what tells
  // their edits apart: LerCriterios reads them as edtcdproprietario and edtcdmotorista.
  AdicionarCodigo(QString::fromUtf8("Proprietário"), "transportadora", {g, l++, 0}, "proprietario");
  AdicionarCodigo("Motorista", "transportadora", {g, l++, 0}, "motorista");
  DefinirColunas({colunaMdfe("CDCIOT", "CIOT"), colunaMdfe("DTEMISSAO", "Emissão"),
                  colunaMdfe("NMCONTRATANTE", "Contratante"), colunaMdfe("NMDESTINATARIO", "Destinatário"),
                  colunaMdfe("NMCONSIGNATARIO", "Consignatário"), colunaMdfe("NMSUBCONTRATANTE", "Subcontratante"),
                  colunaMdfe("NMTOMADOR", "Tomador"), colunaMdfe("NMPROPRIETARIO", "Proprietário"),
                  colunaMdfe("NMMOTORISTA", "Motorista"), colunaMdfe("NUPLACA", "Veículo"),
                  colunaMdfe("CDCIOTDOC", "")});
  // CDCIOTDOC is a different field from the CDCIOT shown in the first column.
  grd()->setColumnVisible("CDCIOTDOC", false);
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
}

TfrmLocalizarCIOTDOC::~TfrmLocalizarCIOTDOC() = default;

// The five customer roles are kept as separate criteria although they are all codes of the same
// table.
void TfrmLocalizarCIOTDOC::LerCriterios() {
  TLocalizarCIOTDOC& m = *modelo_;
  m.nuplaca = textoMdfeDe(this, "edtnuplaca");
  m.cddestinatario = textoMdfeDe(this, "edtcddestinatario");
  m.cdsubcontratante = textoMdfeDe(this, "edtcdsubcontratante");
  m.cdconsignatario = textoMdfeDe(this, "edtcdconsignatario");
  m.cdcontratante = textoMdfeDe(this, "edtcdcontratante");
  m.cdtomador = textoMdfeDe(this, "edtcdtomador");
  m.cdproprietario = textoMdfeDe(this, "edtcdproprietario");
  m.cdmotorista = textoMdfeDe(this, "edtcdmotorista");
}

std::int64_t TfrmLocalizarCIOTDOC::Localizarciotdoc() {
  if (modelo_->query().active()) btnFindClick();
  return Executar();
}

std::int64_t LocalizarMDFE() { return TfrmLocalizarBase::Instancia<TfrmLocalizarMDFE>().LocalizarMDFE(); }
std::int64_t Localizarciotdoc() { return TfrmLocalizarBase::Instancia<TfrmLocalizarCIOTDOC>().Localizarciotdoc(); }

// Registering stores only the lambdas and touches neither form. Operations installed after this
// call, but before the manifest form is built, are therefore still seen by its constructor.
void registrarPesquisasMdfe() {
  registrarPesquisaTabela("mdfe", [] { return LocalizarMDFE(); });
  registrarPesquisaTabela("ciotdoc", [] { return Localizarciotdoc(); });
}

}  // namespace orvane::ui::view
