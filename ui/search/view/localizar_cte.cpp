/*
 * Builds two search dialogs, one for CT-e and one for transports, and the free functions that open
 * them. The CT-e dialog also exports XML, prints and creates manifests, but the work itself is
 * done by functions installed from outside through the static Instalar methods and kept in one
 * holder per operation. Its actions gather codes from the model's query, through Selecionados for
 * marked rows or Escolhidos when the current row may stand in, and pass them to the installed
 * function. Print and manifest entries read their holder while the dialog is built, so those
 * functions must be installed earlier.
 */
#include "ui/search/view/localizar_cte.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <string>
#include <tuple>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// The static is created on the first call, so installing works whatever the order in which other
// sources are initialised. Until then the function is empty and tests false, which is how callers
// learn that the operation is unavailable.
TfrmLocalizarCTE::ExportacaoXml& exportacao() {
  static TfrmLocalizarCTE::ExportacaoXml f;
  return f;
}


// Giving soma does two things: it sets the number mask and switches on the footer sum. ALICMS is
// passed without one, so the percentage column gets no total, while QTITEM brings its own mask
// with three decimals.
widgets::Column colunaCte(const char* campo, const char* caption, const char* soma = nullptr) {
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

}  // namespace

// Replaces whatever was installed before. The export looks the function up at each click, so this
// also takes effect for a dialog that is already built.
void TfrmLocalizarCTE::InstalarExportacaoXml(ExportacaoXml f) { exportacao() = std::move(f); }

namespace {
TfrmLocalizarCTE::GeracaoMdfe& geracaoMdfe() {
  static TfrmLocalizarCTE::GeracaoMdfe f;
  return f;
}
}  // namespace

// Call this before the dialog is built: the constructor enables "Gerar MDFE" only if the function
// is present at that moment, and nothing here enables it afterwards.
void TfrmLocalizarCTE::InstalarGeracaoMdfe(GeracaoMdfe f) { geracaoMdfe() = std::move(f); }

namespace {
TfrmLocalizarCTE::ImpressaoDACTE& impressaoDACTE() {
  static TfrmLocalizarCTE::ImpressaoDACTE f;
  return f;
}
}  // namespace

// Sets the function behind both DACTE entries, whose enabled state is fixed in the constructor, so
// it has to come first.
void TfrmLocalizarCTE::InstalarDACTE(ImpressaoDACTE f) { impressaoDACTE() = std::move(f); }

namespace {
TfrmLocalizarCTE::ImpressaoRPA& impressaoRPA() {
  static TfrmLocalizarCTE::ImpressaoRPA f;
  return f;
}
}  // namespace

// Same order as for the DACTE: without a function at construction time both RPA entries stay
// disabled.
void TfrmLocalizarCTE::InstalarRPA(ImpressaoRPA f) { impressaoRPA() = std::move(f); }

TfrmLocalizarCTE::TfrmLocalizarCTE(QWidget* parent)
    : TfrmLocalizarCTE(std::make_unique<TLocalizarCTE>(session().confire()), parent) {}

// The criteria, columns and menus are created here once. LerCriterios and preparar find the edits
// again by object name, so those names are a contract between the three methods.
TfrmLocalizarCTE::TfrmLocalizarCTE(std::unique_ptr<TLocalizarCTE> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar CTE"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarCTE");
  actexcel()->setToolTip(QStringLiteral("Exportar para Excel"));
  QGridLayout* g = painelCriterios();
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 0, 0});
  AdicionarLookup("Tipo", "cdtpcte", "nmtpcte", {g, 1, 0});
  AdicionarListaTexto(QString::fromUtf8("Situação Doc."), "nustdocumento", "stdocumento", "nustdocumento",
                      "nmstdocumento", {g, 2, 0});
  AdicionarLookup(QString::fromUtf8("Finalidade Emissão"), "cdctefinalidadeemissao", "nmctefinalidadeemissao",
                  {g, 3, 0});
  AdicionarLookup(QString::fromUtf8("Tipo Serviço"), "cdctetpservico", "nmctetpservico", {g, 4, 0});
  AdicionarLookup(QString::fromUtf8("Tomador Servico"), "cdctetptomador", "nmctetptomador", {g, 5, 0});
  AdicionarTexto("Nota", "edtnunota", {g, 6, 0});
  AdicionarTexto(QString::fromUtf8("Observação"), "edtdsobservacao", {g, 7, 0});
  auto* abas = new QTabWidget(g->parentWidget());
  abas->setObjectName("pgccriterios");
  // Ignoring the horizontal size hint keeps wide tab pages from stretching the whole criteria
  // panel; the width comes from the column stretch set below.
  abas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Starts at row 0, column 4 and spans 8 rows, matching the criteria placed in rows 0 to 7 on the
  // left. Another criterion in row 8 would need a span of 9 to stay level.
  g->addWidget(abas, 0, 4, 8, 4);
  g->setColumnStretch(4, 1);
  auto aba = [abas](const char* titulo) {
    auto* w = new QWidget(abas);
    auto* grade = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return grade;
  };
  QGridLayout* partes = aba("Participantes");
  int l = 0;
  // All five look up the same "cliente" source, so the last argument gives each its own edit:
  // "remetente" becomes the "edtcdremetente" that LerCriterios reads. l runs from 0 to 4 here,
  // which leaves row 5 for the municipality.
  for (auto [rotulo, nome] : {std::pair{"Remetente", "remetente"}, {"Destinatário", "destinatario"},
                              {"Expedidor", "expedidor"}, {"Recebedor", "recebedor"}, {"Tomador", "tomador"}})
    AdicionarCodigo(QString::fromUtf8(rotulo), "cliente", {partes, l++, 0}, nome);
  AdicionarCodigo(QString::fromUtf8("Munícipio Término"), "municipio", {partes, l++, 0}, "municipiotermino");
  QGridLayout* rodo = aba("Rodoviário");
  // Vehicle and trailer share one search and one check against veiculo.nuplaca; only the edit name
  // and the label tell them apart. The captures copy both into strings owned by the handlers,
  // which run after the loop has ended.
  for (auto [rotulo, edit, nome, linha] : {std::tuple{"Veículo", "edtnuplaca", "Veículo", 0},
                                           std::tuple{"Carreta", "edtnucarreta", "Carreta", 1}})
    AdicionarBusca(
        QString::fromUtf8(rotulo), QString::fromLatin1(edit), {rodo, linha, 0},
        [this, edit = std::string(edit)] { TLocalizar::edtnuplacaveiculoPropertiesButtonClick(surface(), edit); },
        [this, edit = std::string(edit), nome = std::string(nome)] {
          TLocalizar::ConferirExistente(surface(), edit, "veiculo", "nuplaca", nome, false);
        });
  AdicionarCodigo("Motorista", "transportadora", {rodo, 2, 0});
  // Uses the same source as the driver above. The extra name keeps this edit apart as
  // "edtcdproprietario", since the driver's is "edtcdtransportadora", the one preparar fills.
  AdicionarCodigo(QString::fromUtf8("Proprietário"), "transportadora", {rodo, 3, 0}, "proprietario");
  AdicionarFaixaValor("Frete", "vlfretetransportadora", {rodo, 4, 0});
  QGridLayout* servicos = aba("Serviços e Impostos");
  AdicionarLookup("Cond. Pagto", "cdcondpagto", "nmcondpagto", {servicos, 0, 0}, {}, true);
  // The ICMS situations allowed on CT-e.
  AdicionarListaTexto("ST ICMS", "nusticms", "sticms1", "nusticms", "nmsticms", {servicos, 1, 0});
  AdicionarCodigo("CFOP", "cfop", {servicos, 2, 0});
  AdicionarFaixaValor(QString::fromUtf8("Serviço"), "vlservico", {servicos, 3, 0});
  AdicionarFaixaValor("Frete", "vlfrete", {servicos, 4, 0});
  // Adding it to the layout moves it from the dialog to the tab page. LerCriterios still finds it,
  // because findChild searches nested children too.
  auto* carta = new QCheckBox(QString::fromUtf8("Carta Correção"), this);
  carta->setObjectName("ckbbocartacorrecao");
  servicos->addWidget(carta, 5, 1);
  // rowCount() is the index just past the last used row, so an empty row takes the spare height
  // and the criteria stay together at the top.
  for (int i = 0; i < abas->count(); ++i)
    if (auto* t = qobject_cast<QGridLayout*>(abas->widget(i)->layout())) t->setRowStretch(t->rowCount(), 1);

  DefinirColunas({colunaCte("NUCTE", "CTE"), colunaCte("NUSERIE", "Série"), colunaCte("NMTPCTE", "Tipo"),
                  colunaCte("DTEMISSAO", "Emissão"), colunaCte("NMREMETENTE", "Remetente"),
                  colunaCte("NMDESTINATARIO", "Destinatário"), colunaCte("VLSERVICO", "Serviço", kMoeda),
                  colunaCte("VLFRETE", "Frete", kMoeda), colunaCte("VLFRETETRANSPORTADORA", "Frete Rodoviário", kMoeda),
                  colunaCte("VLINSS", "Vl INSS", kMoeda), colunaCte("NMSTDOCUMENTO", "Situação Doc."),
                  colunaCte("CDCFOP", "CFOP"), colunaCte("NUSTICMS", "ST ICMS"),
                  colunaCte("VLBASEICMS", "Base ICMS", kMoeda), colunaCte("ALICMS", "% ICMS"),
                  colunaCte("VLICMS", "ICMS", kMoeda), colunaCte("NMCTETPTOMADOR", "Tomador Serviço"),
                  colunaCte("NMTOMADOR", "Tomador"), colunaCte("NMEXPEDIDOR", "Expedidor"),
                  colunaCte("NMRECEBEDOR", "Recebedor"), colunaCte("NMCONDPAGTO", "Condição Pagamento"),
                  colunaCte("QTITEM", "Quantidade", " ,0.000;- ,0.000"), colunaCte("NUPLACA", "Veículo"),
                  colunaCte("NMCTEFINALIDADEEMISSAO", "Finalidade Emissão"), colunaCte("CDCTE", ""),
                  colunaCte("NUCOR", ""), colunaCte("NMMUNICIPIOINICIO", "Local de início"),
                  colunaCte("NMMUNICIPIOTERMINO", "Local de término")});
  // Hidden from the user only; Selecionados and Escolhidos take cdcte from the query, not from the
  // grid column.
  for (const char* c : {"CDCTE", "NUCOR"}) grd()->setColumnVisible(c, false);
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
  ColorirPorNucor();

  AdicionarEntrada(AdicionarMenu("mnuexportar", "Exportar"), "actexportarxml", "Exportar XML",
                   [this] { actExportarXmlExecute(); });
  // The DACTE and the self-employed carrier's receipt of the chosen CT-e.
  QMenu* imprimir = AdicionarMenu("mnuimprimir", "Imprimir");
  QMenu* pdf = AdicionarMenu("mnupdf", "PDF");
  // One pass per menu creates the same two entries. comoPdf is false for "Imprimir" and true for
  // "PDF"; it picks the object name and is passed on to the installed function.
  for (QMenu* m : {imprimir, pdf}) {
    const bool comoPdf = m == pdf;
    QAction* dacte = m->addAction(QStringLiteral("DACTE"));
    dacte->setObjectName(comoPdf ? "actpdfdacte" : "actimprimirdacte");
    dacte->setEnabled(static_cast<bool>(impressaoDACTE()));
    connect(dacte, &QAction::triggered, this, [this, comoPdf] {
      acao(this, [this, comoPdf] {
        const std::vector<std::int64_t> cds = Escolhidos();
        // The holder is tested again because calling an empty std::function throws, and an empty
        // selection must not start a print.
        if (impressaoDACTE() && !cds.empty()) impressaoDACTE()(cds, comoPdf);
      });
    });
    QAction* rpa = m->addAction(QStringLiteral("RPA"));
    rpa->setObjectName(comoPdf ? "actpdfrpa" : "actimprimirrpa");
    rpa->setEnabled(static_cast<bool>(impressaoRPA()));
    connect(rpa, &QAction::triggered, this, [this, comoPdf] {
      acao(this, [this, comoPdf] {
        const std::vector<std::int64_t> cds = Escolhidos();
        if (impressaoRPA() && !cds.empty()) impressaoRPA()(cds, comoPdf);
      });
    });
  }
  QMenu* opcoes = AdicionarMenu("mnuopcoes", QString::fromUtf8("Opções"));
  QAction* mdfe = opcoes->addAction("Gerar MDFE");
  mdfe->setObjectName("actgerarmdfe");
  mdfe->setEnabled(static_cast<bool>(geracaoMdfe()));
  connect(mdfe, &QAction::triggered, this, [this] {
    acao(this, [this] {
      const std::vector<std::int64_t> cds = Escolhidos();
      // The order of the tests matters: the function runs only when it is installed and codes
      // exist, and the message appears only for a count above 0.
      if (geracaoMdfe() && !cds.empty() && geracaoMdfe()(cds) > 0) session().interaction().inform("MDFE gerado.");
    });
  });
}

TfrmLocalizarCTE::~TfrmLocalizarCTE() = default;

// Copies the edits, the two lists and the check box into the model. Texts are trimmed and put in
// upper case, so " abc1d23 " is searched as "ABC1D23".
void TfrmLocalizarCTE::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  TLocalizarCTE& m = *modelo_;
  m.nuplaca = texto("edtnuplaca");
  m.nucarreta = texto("edtnucarreta");
  m.dsobservacao = texto("edtdsobservacao");
  m.cddestinatario = texto("edtcddestinatario");
  m.cdexpedidor = texto("edtcdexpedidor");
  m.cdrecebedor = texto("edtcdrecebedor");
  m.cdremetente = texto("edtcdremetente");
  m.cdtomador = texto("edtcdtomador");
  m.cdmunicipiotermino = texto("edtcdmunicipiotermino");
  m.cdtransportadora = texto("edtcdtransportadora");
  m.cdproprietario = texto("edtcdproprietario");
  m.nunota = texto("edtnunota");
  m.cdcfop = texto("edtcdcfop");
  m.nustdocumento = TextoLista("nustdocumento");
  m.nusticms = TextoLista("nusticms");
  const auto* carta = findChild<QCheckBox*>("ckbbocartacorrecao");
  // A missing check box counts as unchecked.
  m.cartaCorrecao = carta && carta->isChecked();
}

// Returns the codes of the marked rows, or nothing when no search is active or it found no rows.
std::vector<std::int64_t> TfrmLocalizarCTE::Selecionados() {
  db::Query& q = modelo_->query();
  std::vector<std::int64_t> v;
  if (!q.active() || q.isEmpty()) return v;
  // Each gotoBookmark below moves the query's current row, so the guard has to be in place before
  // the loop starts.
  db::DatasetPositionGuard guarda(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) v.push_back(q.field("cdcte").asInt64());
  return TLocalizarCTE::Distintos(v);
}

// With no row marked and the cursor on CT-e 12 the result is 12 alone; with 7 and 9 marked the
// cursor row is ignored.
std::vector<std::int64_t> TfrmLocalizarCTE::Escolhidos() {
  std::vector<std::int64_t> cds = Selecionados();
  db::Query& q = modelo_->query();
  if (cds.empty() && q.active() && !q.isEmpty()) cds.push_back(q.field("cdcte").asInt64());
  return cds;
}

// Uses Selecionados, so a row that is merely current is not exported. With nothing marked it ends
// silently, before the availability message and the folder prompt.
void TfrmLocalizarCTE::actExportarXmlExecute() {
  acao(this, [this] {
    const auto cods = Selecionados();
    if (cods.empty()) return;
    if (!exportacao()) return session().interaction().inform("A operação não está disponível.");
    const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
    // No folder chosen means the user gave up, so nothing is written or reported.
    if (!pasta) return;
    if (exportacao()(*pasta, cods)) session().interaction().inform("Exportação concluída!");
  });
}

// Readies the dialog for a caller that may impose a driver. The earlier search must run again
// before the driver edit is changed, or it would no longer use its own criteria.
void TfrmLocalizarCTE::preparar(const std::string& cdmotorista) {
  // An earlier search is run again with its criteria first.
  if (modelo_->query().active()) btnFindClick();
  auto* motorista = findChild<QLineEdit*>("edtcdtransportadora");
  if (!motorista) return;
  if (!cdmotorista.empty()) {
    motorista->setText(QString::fromStdString(cdmotorista));
    // setText does not count as leaving the edit, so the step that normally follows leaving it is
    // run by hand for the code just set.
    acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "transportadora", "", "cd"); });
  }
  // A driver given by the caller cannot be changed in the dialog; an empty code makes the edit
  // available again.
  motorista->setEnabled(cdmotorista.empty());
}

std::int64_t TfrmLocalizarCTE::Localizarcte(const std::string& cdmotorista) {
  preparar(cdmotorista);
  return Executar();
}

// A result of 0 from Executar gives an empty string. Otherwise the separator goes before every
// code but the first, so 12 and 15 become 12, a carriage return, then 15, with none at the end.
std::string TfrmLocalizarCTE::LocalizarcteMulti(const std::string& cdmotorista) {
  preparar(cdmotorista);
  if (Executar() == 0) return {};
  std::string codigos;
  for (std::int64_t c : Selecionados()) codigos += (codigos.empty() ? "" : "\r") + std::to_string(c);
  return codigos;
}

TfrmLocalizarTransporte::TfrmLocalizarTransporte(QWidget* parent)
    : TfrmLocalizarTransporte(std::make_unique<TLocalizarTransporte>(session().confire()), parent) {}

// Follows the same construction order as the CT-e dialog: the base takes the reference first, then
// modelo_ takes ownership.
TfrmLocalizarTransporte::TfrmLocalizarTransporte(std::unique_ptr<TLocalizarTransporte> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar Transporte"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarTransporte");
  ckballrecords()->hide();
  AdicionarCodigo("Transportadora", "transportadora");
  AdicionarLookup("Status", "cdsttransporte", "nmsttransporte");
  AdicionarPeriodo(QString::fromUtf8("Data Emissão"), "dtemissao");
  AdicionarPeriodo(QString::fromUtf8("Data Saída"), "dtsaida");
  DefinirColunas({colunaCte("CDTRANSPORTE", "Código"), colunaCte("DTEMISSAO", "Emissão"),
                  colunaCte("DTSAIDA", "Saída"), colunaCte("NMTRANSPORTADORA", "Transportadora"),
                  colunaCte("NMSTTRANSPORTE", "Status")});
  grd()->setMultiSelect(false);
}

TfrmLocalizarTransporte::~TfrmLocalizarTransporte() = default;

// Only the carrier's code is read here, trimmed; the status and the two periods are not copied by
// this method.
void TfrmLocalizarTransporte::LerCriterios() {
  const auto* e = findChild<QLineEdit*>("edtcdtransportadora");
  modelo_->cdtransportadora = e ? e->text().trimmed().toStdString() : std::string();
}

std::int64_t Localizarcte(const std::string& cdmotorista) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarCTE>().Localizarcte(cdmotorista);
}

std::string LocalizarcteMulti(const std::string& cdmotorista) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarCTE>().LocalizarcteMulti(cdmotorista);
}

std::int64_t LocalizarTransporte() { return TfrmLocalizarBase::Instancia<TfrmLocalizarTransporte>().Executar(); }

// The lambda is needed because Localizarcte has a default argument, which a plain function pointer
// would lose. Opened this way, the CT-e search has no imposed driver and the driver edit stays
// enabled.
void registrarPesquisasTransporte() {
  registrarPesquisaTabela("cte", [] { return Localizarcte(); });
  registrarPesquisaTabela("transporte", [] { return LocalizarTransporte(); });
}

}  // namespace orvane::ui::view
