#include "ui/search/view/localizar_ordserv.h"

#include <QCheckBox>
#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

widgets::Column colunaOs(const char* campo, const char* titulo, widgets::Summary rodape = widgets::Summary::None) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.footer = rodape;
  return c;
}

}  // namespace

TfrmLocalizarOrdserv::TfrmLocalizarOrdserv(QWidget* parent)
    : TfrmLocalizarOrdserv(std::make_unique<TLocalizarOrdserv>(persistence::session().confire()), parent) {}
TfrmLocalizarOrdserv::TfrmLocalizarOrdserv(std::unique_ptr<TLocalizarOrdserv> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Ordem de Serviço"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarOrdserv");
  ckballrecords()->hide();
  AdicionarLookup("Tipo", "cdtpordserv", "nmtpordserv", {}, {}, true);
  AdicionarLookup("Etapa", "cdetapa", "nmetapa", {}, {}, true);
  AdicionarLookup("Status", "cdstordserv", "nmstordserv", {}, {}, true);
  AdicionarPeriodo(QString::fromUtf8("Entrada"), "dtentrada");
  edtcdcliente_ = AdicionarCodigo(QString::fromUtf8("Cliente"), "cliente");
  DefinirColunas({colunaOs("NUORDSERV", "Nº OS"), colunaOs("DTENTRADA", "Entrada"), colunaOs("NMCLIENTE", "Cliente"),
                  colunaOs("NMTPORDSERV", "Tipo"), colunaOs("NMETAPA", "Etapa"), colunaOs("NMSTORDSERV", "Status"),
                  colunaOs("NUSERIE", "Nº Série"), colunaOs("VLTOTAL", "Total", widgets::Summary::Sum)});
  grd()->setFooterVisible(true);
}
TfrmLocalizarOrdserv::~TfrmLocalizarOrdserv() = default;
void TfrmLocalizarOrdserv::LerCriterios() { modelo_->cdcliente = edtcdcliente_->text().toStdString(); }

std::int64_t LocalizarOrdserv() { return TfrmLocalizarBase::Instancia<TfrmLocalizarOrdserv>().Executar(); }

void registrarPesquisaOrdserv() {
  registrarPesquisaTabela("ordserv", [] { return LocalizarOrdserv(); });
}

}  // namespace orvane::ui::view
