/*
 * Defines four search dialogs for personnel records (occurrence masters, trainings, occurrences
 * and overtime sheets) and registers them as table searches. All are built alike: a public
 * constructor creates the model through novoModeloRh, and a private one hands it to the base by
 * reference, keeps ownership in modelo_ and adds criteria and columns. The three dialogs with an
 * employee criterion override LerCriterios to copy that code into their model. The Localizar
 * functions fetch the dialog through Instancia and return the result of Executar.
 */
#include "ui/search/view/localizar_rh.h"

#include <QCheckBox>
#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

// The footer defaults to none; a summed column such as QTHORAS also needs setFooterVisible(true)
// on the grid of its dialog.
widgets::Column colunaRh(const char* campo, const char* titulo, widgets::Summary rodape = widgets::Summary::None) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.footer = rodape;
  return c;
}

// Binds a new model to the connection the session offers at that moment, which is when the dialog
// is built and not when its search is registered.
template <class M>
std::unique_ptr<M> novoModeloRh() {
  return std::make_unique<M>(persistence::session().confire());
}

}  // namespace

TfrmLocalizarrhmaster::TfrmLocalizarrhmaster(QWidget* parent) : TfrmLocalizarrhmaster(novoModeloRh<TLocalizarRhMaster>(), parent) {}
// The base constructor runs before modelo_ is initialised, so it must read *modelo first. The
// later move changes the owner and not the address, which keeps the base's reference valid. The
// other three dialogs depend on the same order.
TfrmLocalizarrhmaster::TfrmLocalizarrhmaster(std::unique_ptr<TLocalizarRhMaster> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar RH Master"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarrhmaster");
  ckballrecords()->hide();
  // Type and periods are added through the base's helpers and there is no code edit to copy, so
  // this dialog needs no LerCriterios of its own.
  AdicionarLookup("Tipo", "cdtprhocorrencia", "nmtprhocorrencia", {}, {}, true);
  AdicionarPeriodo(QString::fromUtf8("Início"), "dtinicio");
  AdicionarPeriodo(QString::fromUtf8("Término"), "dttermino");
  DefinirColunas({colunaRh("CDRHMASTER", "Código"), colunaRh("DTINICIO", "Início"), colunaRh("DTTERMINO", "Término"),
                  colunaRh("NMTPRHOCORRENCIA", "Tipo RH Ocorrência")});
}
TfrmLocalizarrhmaster::~TfrmLocalizarrhmaster() = default;

TfrmLocalizarTreinamento::TfrmLocalizarTreinamento(QWidget* parent)
    : TfrmLocalizarTreinamento(novoModeloRh<TLocalizarTreinamento>(), parent) {}
TfrmLocalizarTreinamento::TfrmLocalizarTreinamento(std::unique_ptr<TLocalizarTreinamento> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Treinamento"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarTreinamento");
  ckballrecords()->hide();
  AdicionarLookup("Tipo", "cdtptreinamento", "nmtptreinamento", {}, {}, true);
  AdicionarPeriodo(QString::fromUtf8("Início"), "dtinicio");
  AdicionarPeriodo(QString::fromUtf8("Término"), "dttermino");
  // The returned edit is kept because LerCriterios reads it directly; a dialog that overrides
  // LerCriterios this way must set the pointer in its constructor.
  edtcdfuncionario_ = AdicionarCodigo(QString::fromUtf8("Funcionário"), "funcionario");
  DefinirColunas({colunaRh("CDTREINAMENTO", "Código"), colunaRh("NMTPTREINAMENTO", "Tipo Treinamento"),
                  colunaRh("DTINICIO", "Início"), colunaRh("DTTERMINO", "Término"),
                  colunaRh("QTHORAS", "Qtd Horas", widgets::Summary::Sum), colunaRh("NMINSTRUTOR", "Instrutor")});
  grd()->setFooterVisible(true);
}
TfrmLocalizarTreinamento::~TfrmLocalizarTreinamento() = default;
// The code goes to the model as typed, without trimming; an empty edit gives an empty string.
void TfrmLocalizarTreinamento::LerCriterios() { modelo_->cdfuncionario = edtcdfuncionario_->text().toStdString(); }

TfrmLocalizarRHOcorrencia::TfrmLocalizarRHOcorrencia(QWidget* parent)
    : TfrmLocalizarRHOcorrencia(novoModeloRh<TLocalizarRhOcorrencia>(), parent) {}
TfrmLocalizarRHOcorrencia::TfrmLocalizarRHOcorrencia(std::unique_ptr<TLocalizarRhOcorrencia> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar RH Ocorrência"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarRHOcorrencia");
  ckballrecords()->hide();
  AdicionarLookup("Tipo", "cdtprhocorrencia", "nmtprhocorrencia");
  edtcdfuncionario_ = AdicionarCodigo(QString::fromUtf8("Funcionário"), "funcionario");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  DefinirColunas({colunaRh("CDRHOCORRENCIA", "Código"), colunaRh("DTEMISSAO", "Emissão"), colunaRh("HREMISSAO", "Hora"),
                  colunaRh("NMFUNCIONARIO", "Funcionário"), colunaRh("NMTPRHOCORRENCIA", "Tipo"),
                  colunaRh("DSOBSERVACAO", "Observação")});
  // Lets a row grow with its text, which matters for a long DSOBSERVACAO.
  grd()->setAutoRowHeight(true);
}
TfrmLocalizarRHOcorrencia::~TfrmLocalizarRHOcorrencia() = default;
void TfrmLocalizarRHOcorrencia::LerCriterios() { modelo_->cdfuncionario = edtcdfuncionario_->text().toStdString(); }

TfrmLocalizarRHHora::TfrmLocalizarRHHora(QWidget* parent) : TfrmLocalizarRHHora(novoModeloRh<TLocalizarRhHora>(), parent) {}
TfrmLocalizarRHHora::TfrmLocalizarRHHora(std::unique_ptr<TLocalizarRhHora> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Controle de Hora Extra"), parent),
      modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarRHHora");
  ckballrecords()->hide();
  AdicionarLookup("Tipo", "cdtprhhora", "nmtprhhora");
  edtcdfuncionario_ = AdicionarCodigo(QString::fromUtf8("Funcionário"), "funcionario");
  AdicionarLookup("Tipo Hora Extra", "cdtphoraextra", "nmtphoraextra");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  // QTITEM is the one summed column here, and its total shows in the footer turned on below.
  DefinirColunas({colunaRh("CDRHHORA", "Código"), colunaRh("DTEMISSAO", "Emissão"), colunaRh("NMTPRHHORA", "Tipo"),
                  colunaRh("NMFUNCIONARIO", "Funcionário"), colunaRh("NMTPHORAEXTRA", "Tipo Hora Extra"),
                  colunaRh("QTITEM", "Quantidade", widgets::Summary::Sum)});
  grd()->setFooterVisible(true);
  grd()->setAutoRowHeight(true);
}
TfrmLocalizarRHHora::~TfrmLocalizarRHHora() = default;
void TfrmLocalizarRHHora::LerCriterios() { modelo_->cdfuncionario = edtcdfuncionario_->text().toStdString(); }

std::int64_t LocalizarRhMaster() { return TfrmLocalizarBase::Instancia<TfrmLocalizarrhmaster>().Executar(); }
std::int64_t LocalizarTreinamento() { return TfrmLocalizarBase::Instancia<TfrmLocalizarTreinamento>().Executar(); }
std::int64_t LocalizarRhOcorrencia() { return TfrmLocalizarBase::Instancia<TfrmLocalizarRHOcorrencia>().Executar(); }
std::int64_t LocalizarRhHora() { return TfrmLocalizarBase::Instancia<TfrmLocalizarRHHora>().Executar(); }

// Each table name must match the one callers search by. Registering builds no dialog: the lambdas
// call the Localizar functions when a search is requested.
void registrarPesquisasRh() {
  registrarPesquisaTabela("rhmaster", [] { return LocalizarRhMaster(); });
  registrarPesquisaTabela("treinamento", [] { return LocalizarTreinamento(); });
  registrarPesquisaTabela("rhocorrencia", [] { return LocalizarRhOcorrencia(); });
  registrarPesquisaTabela("rhhora", [] { return LocalizarRhHora(); });
}

}  // namespace orvane::ui::view
