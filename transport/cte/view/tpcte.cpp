/*
 * Describes the rows of a vertical grid as data and hands them to the base window for type
 * records, together with the defaults of a new record, the copy routine and the check made on
 * saving. The constructor creates the header first, because its fields are needed at once, then
 * ties in the dataset, the grid and the actions, and ends with the base's closing step. A pointer
 * shared by all instances holds the registered window until that window is destroyed.
 */
#include "transport/cte/view/tpcte.h"

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "transport/cte/controller/tpcte.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Built once, on the first call, so the returned reference stays valid. Lista rows name their
// source in the last member and the other kinds leave it null; a row with no field name is only a
// group heading.
const std::vector<Linha>& linhas() {
  static const std::vector<Linha> l = {
    {"cdserie", "Série", Tipo::Lista, 0, "serie"},
    {"cdcteformaimpressao", "Forma Impressão", Tipo::Lista, 0, "cteformaimpressao"},
    {"cdcteformaemissao", "Forma Emissão", Tipo::Lista, 0, "cteformaemissao"},
    {"cdcteformapagamento", "Forma Pagamento", Tipo::Lista, 0, "cteformapagamento"},
    {"cdctefinalidadeemissao", "Finalidade Emissão", Tipo::Lista, 0, "ctefinalidadeemissao"},
    {"cdctetpservico", "Tipo Serviço", Tipo::Lista, 0, "ctetpservico"},
    {"cdctemodal", "Modal", Tipo::Lista, 0, "ctemodal"},
    {"cdctetptomador", "Tipo Tomador", Tipo::Lista, 0, "ctetptomador"},
    {"cdctetpprevisaoentrega", "Tipo de data de Previsao de Entrega", Tipo::Lista, 0, "ctetpprevisaoentrega"},
    {"cdctetpprevisaoentregah", "Tipo de hora de Previsao de Entrega", Tipo::Lista, 0, "ctetpprevisaoentregah"},
    {"cdproduto", "Produto Predominante", Tipo::Lista, 0, "produto"},
    {"dsobservacao", "Observação", Tipo::Memo, 0, nullptr},
    {"bosubcontratadoobservacao", "Adicionar informação do subcontratado", Tipo::Marca, 0, nullptr},
    {"bodescontoextra", "Desconto Extra", Tipo::Marca, 0, nullptr},
    {nullptr, "Impostos", Tipo::Grupo, 0, nullptr},
    {"nusticms", "Situação Tributário ICMS", Tipo::Lista, 0, "sticms"},
    {"boibscbs", "IBS/CBS", Tipo::Marca, 0, nullptr},
    {"pcbs", "Alíquota CBS", Tipo::Taxa, 0, nullptr},
    {"pibsuf", "Alíquota IBS", Tipo::Taxa, 0, nullptr},
    {"nucclasstrib", "C Class Trib", Tipo::Texto, 0, nullptr},
    {"nucstibscbs", "CST IBS/CBS", Tipo::Lista, 0, "cstibscbs"},
  };
  return l;
}

// The columns of the rows; the two tax situations are keyed by their numbers,
// the IBS/CBS one listed as number and name.
std::vector<widgets::Column> colunas() {
  // Starts from the generic columns and replaces the lookup key and listed field of just two of
  // them.
  std::vector<widgets::Column> c = ui::view::colunasConfig(linhas());
  for (widgets::Column& k : c) {
    if (k.field == "nusticms") {
      k.lookupKey = "nusticms";
      k.lookupList = "nusticms";
    } else if (k.field == "nucstibscbs") {
      k.lookupKey = "nucstibscbs";
      k.lookupList = "nmcstibscbs1";
    }
  }
  return c;
}

}  // namespace

Tfrmtpcte*& Tfrmtpcte::ativo() {
  // Returned by reference, so the constructor and destructor can assign the pointer as well as
  // read it.
  static Tfrmtpcte* f = nullptr;
  return f;
}

Tfrmtpcte::Tfrmtpcte(QWidget* owner)
    : TipoFormWindow(owner, "frmtpcte",
                     {"tpcte", "Tipo CTE", "SELECT * FROM TPCTE WHERE CDEMPRESA=:CDEMPRESA AND CDTPCTE=:CDTPCTE",
                      "nmtpcte"}) {
  const Cabecalho cab = criarTipo();
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome()}) widgets::installFocusColors(w);
  // cdserie gets no default here, which is why the save has to check it.
  ligarTipo([](db::Dataset& ds) {
    ds.field("cdcteformaimpressao").setInteger(1);
    ds.field("cdcteformaemissao").setInteger(1);
    ds.field("cdcteformapagamento").setInteger(1);
    ds.field("cdctefinalidadeemissao").setString("0");
    ds.field("cdctetpservico").setInteger(1);
    ds.field("cdctemodal").setInteger(1);
    ds.field("cdctetpprevisaoentrega").setInteger(1);
    ds.field("cdctetpprevisaoentregah").setInteger(1);
  });
  criarGradeTipo(linhas(), colunas());
  alternarAoClicar();
  ligarAcoes([this] { actSalvarExecute(); });
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTpCte::Copiar(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(true);
  // A second window opened meanwhile does not take the place of the first, and the destructor
  // clears the pointer only for the window that holds it.
  if (!ativo()) ativo() = this;
}

Tfrmtpcte::~Tfrmtpcte() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtpcte::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpcte::actSalvarExecute() {
  // Focus leaves the grid first, so an editor that commits on losing focus has stored its value
  // before the check below reads the dataset.
  campoNome()->setFocus();
  salvarTipo([this] {
    // The type numbers its CT-e from its series: without one of model 57 made
    // yet, the refusal offers to make it.
    if (qry().field("cdserie").isNull())
      ui::recusarCadastro("Série é um campo obrigatório.", "cdserie", "serie", "nudocfiscalicms = '57'");
  });
}

}  // namespace orvane::transport::view
