/*
 * Edits billing types in a form driven by one table: linhas() describes each setting, and the
 * constructor derives the grid columns from it and passes both to the grid. Loading, showing and
 * saving go through the TipoFormWindow base. ativo() shares one live form with code outside the
 * class, such as the openers.
 */
#include "invoicing/billing/view/tpfaturamento.h"

#include <QGridLayout>
#include <QLineEdit>
#include <vector>

#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "services/billing/orm/faturamento.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;

namespace {
using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

const std::vector<Linha>& linhas() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Each Lista row names its lookup in the last value; rows of other kinds pass nullptr.
  static const std::vector<Linha> l = {
      {"bocliente", "Cliente", Tipo::Marca, 0, nullptr},
      {"bodtvencimentofixa", "Data Vencimento Fixa", Tipo::Marca, 0, nullptr},
      {"cdeventoemail", "Evento de Email", Tipo::Lista, 0, "eventoemail"},
      {"dshistorico", "Histórico", Tipo::Texto, 0, nullptr},
      {"bopedido", "Pedido", Tipo::Marca, 0, nullptr},
      {"bocampanha", "Campanha", Tipo::Marca, 1, nullptr},
      {"cdtppedidocampanha", "Tipo de Pedido", Tipo::Lista, 2, "tppedido"},
      {"cdcondpagto", "Condição Pagamento", Tipo::Lista, 1, "condpagto"},
      {"cdtpfaturamentomodelo", "Modelo do arquivo", Tipo::Lista, 1, "tpfaturamentomodelo"},
      {"nudiascarenciamensalidade", "Número dias carência Mensalidade", Tipo::Inteiro, 1, nullptr},
      {"cdprodutomensalidade", "Produto Mensalidade", Tipo::Lista, 1, "produto"},
      {"bomensalidadeproporcional", "Mensalidade proporcional", Tipo::Marca, 2, nullptr},
      {"cdprodutosubtotal", "Produto sub total", Tipo::Inteiro, 1, nullptr},
      {"cdprodutoreembolso", "Produto Reembolso", Tipo::Inteiro, 1, nullptr},
      {"cdtpcobranca", "Tipo Cobrança", Tipo::Lista, 1, "tpcobranca"},
      {"cdtppedidomensalidade", "Tipo Mensalidade", Tipo::Lista, 1, "tppedido"},
      {"cdtppedidoarquivo", "Tipo Arquivo", Tipo::Lista, 1, "tppedido"},
      {"boperiodo", "Período", Tipo::Marca, 0, nullptr},
      {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
      {"bonfse", "NFS-e", Tipo::Marca, 0, nullptr},
      {"bonfsenenviarsedebito", "Não enviar se o cliente estiver em atraso", Tipo::Marca, 1, nullptr},
      {"nudia", "Número Dias", Tipo::Inteiro, 0, nullptr},
      {"cdrota", "Rota para impressão de Boletos", Tipo::Lista, 0, "rota"},
      {"cdtpsaida", "Tipo Nota Fiscal", Tipo::Lista, 0, "tpsaida"},
      {"vlacrescimo", "Valor Acréscimo", Tipo::Taxa, 0, nullptr},
      {"vlminimo", "Valor Mínimo", Tipo::Taxa, 0, nullptr},
  };
  return l;
}
}  // namespace

// Returns a reference to the pointer, so the constructor and destructor can assign through it. It
// doesn't own the form.
Tfrmtpfaturamento*& Tfrmtpfaturamento::ativo() {
  static Tfrmtpfaturamento* f = nullptr;
  return f;
}

Tfrmtpfaturamento::Tfrmtpfaturamento(QWidget* owner)
    : TipoFormWindow(owner, "frmtpfaturamento",
                     {"tpfaturamento", "Tipo Faturamento",
                      "SELECT * FROM TPFATURAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDTPFATURAMENTO=:CDTPFATURAMENTO",
                      "nmtpfaturamento"}) {
  const Cabecalho cab = criarTipo();
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome()}) widgets::installFocusColors(w);
  ligarTipo([](db::Dataset&) {});
  std::vector<widgets::Column> colunas = ui::view::colunasConfig(linhas());
  // Matched by field name: renaming either field in linhas() without changing it here would
  // silently drop its currency mask. This must run before the columns are moved into the grid.
  for (auto& c : colunas)
    if (c.field == "vlacrescimo" || c.field == "vlminimo") c.mask = "R$ ,0.00;-R$ ,0.00";
  criarGradeTipo(linhas(), std::move(colunas));
  alternarAoClicar();
  ligarAcoes([this] { actSalvarExecute(); });
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TTpFaturamento::Copiar(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // The first live form keeps the slot. If A is open and B is built, ativo() stays A; closing B
  // leaves it alone, and closing A sets it to null even with B still open.
  if (!ativo()) ativo() = this;
}

Tfrmtpfaturamento::~Tfrmtpfaturamento() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtpfaturamento::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpfaturamento::actSalvarExecute() {
  // Takes the focus from the editor in use, so its focus-out handling can run before the save
  // starts.
  campoNome()->setFocus();
  salvarTipo([] {});
}

}  // namespace orvane::services::view
