#include "masterdata/representatives/view/consulta_representante.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "session/classe/controllermain.h"
#include "masterdata/customers/view/consulta_cliente.h"
#include "persistence/sessioncontext.h"
#include "ui/record/view/lista_codigos.h"
#include "reports/print/classe/print.h"

namespace orvane::masterdata::view {

namespace {

using R = TControllerRelatorioRepresentante;

const char* const kTitulo = "Consulta Representante";

const char* const kAbas[][3] = {
    {"representante", "Representante", "representante"},
    {"stcliente", "Status Cliente", "stcliente"},
    {"municipio", "Município", "municipio"},
    {"bairro", "Bairro", ""},
    {"tpcliente", "Tipo Cliente", "tpcliente"},
    {"fornecedor", "Fornecedor", "fornecedor"},
    {"produto", "Produto", "produto"},
};

}  // namespace

TfrmConsultaRepresentante::TfrmConsultaRepresentante(QWidget* owner)
    : TelaRelatorio(owner, R::kForm, kTitulo) {
  adicionarPar("emissao", "Emissão", "edtdtemissaoi", "edtdtemissaof");
  adicionarPar("vencimento", "Vencimento", "edtdtvencimentoi", "edtdtvencimentof");
  adicionarPar("baixa", "Baixa", "edtdtbaixai", "edtdtbaixaf");
  for (const auto& a : kAbas) adicionarAba(a[1], a[0], a[2]);
  aba("bairro")->edtcd()->setVisible(false);
  aba("bairro")->btnadicionar()->setVisible(false);
  No raiz{"Relatório", {}};
  for (const std::string& r : R::Relatorios()) raiz.filhos.push_back({r, {}});
  carregarArvore({raiz});
  resize(900, 600);
}

TfrmConsultaRepresentante::~TfrmConsultaRepresentante() = default;

void TfrmConsultaRepresentante::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = kTitulo;
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  const std::string no = caminho.size() == 2 ? caminho.back() : std::string();
  actGerar()->setEnabled(R::Codigo(no) != 0);
  mostrarPares(R::Datas(no));
  mostrarAbas(R::Abas(no));
}

TControllerRelatorioRepresentante::Filtro TfrmConsultaRepresentante::filtro() const {
  R::Filtro f;
  f.emissaoi = lerData("edtdtemissaoi");
  f.emissaof = lerData("edtdtemissaof");
  f.vencimentoi = lerData("edtdtvencimentoi");
  f.vencimentof = lerData("edtdtvencimentof");
  f.baixai = lerData("edtdtbaixai");
  f.baixaf = lerData("edtdtbaixaf");
  f.representante = codigos("representante");
  f.stcliente = codigos("stcliente");
  f.municipio = codigos("municipio");
  f.bairro = codigos("bairro");
  f.tpcliente = codigos("tpcliente");
  f.fornecedor = codigos("fornecedor");
  f.produto = codigos("produto");
  return f;
}

void TfrmConsultaRepresentante::aoGerar(const std::vector<std::string>& caminho) {
  if (caminho.size() != 2 || R::Codigo(caminho.back()) == 0) return;
  app::TControllerMain::LogSiteAction(objectName().toStdString(), caminho.back());
  ultimo_ = R::Pedido(caminho.back(), filtro(), persistence::session().cdempresa());
  reports::TfrmPrint::print(ultimo_);
}

}  // namespace orvane::masterdata::view
