#include "finance/titles/collection/impressao/fatura643.h"

#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/titulo.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::finance {

namespace db = platform::db;

void TFatura643::Processar(db::Dataset& mtbl, db::Dataset& consulta) {
  mtbl.close();
  mtbl.copyFrom(consulta);
  if (mtbl.isEmpty()) return;
  mtbl.first();
  TBoletoZazi boleto;
  boleto.Carregar(mtbl.field("cdsetboleto").asInteger());
  boleto.Configurarbanco();
  boleto.ConfigurarCedente();
  bankslips::TZAZiBanco& banco = boleto.ZAZiBoleto().Banco();
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, mtbl.recordCount());
  db::Transaction tr(persistence::session().confire());
  for (mtbl.first(); !mtbl.eof(); mtbl.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    bankslips::TZAZiTitulo titulo(boleto.ZAZiBoleto());
    const std::string guardado = mtbl.field("nunossonumero").asString();
    titulo.setVencimento(mtbl.field("dtvencimento").asDate());
    titulo.setNossoNumero(TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador(guardado));
    titulo.setValorDocumento(mtbl.field("vlsaldo").asCurrency());
    titulo.setCarteira(boleto.SetBoleto.nucarteira);
    const std::string nossoNumero = banco.MontarCampoNossoNumero(titulo);
    TModelDuplicata::AtualizarNossoNumero(tr, mtbl.field("cdduplicata").asInteger(), guardado, nossoNumero);
    const std::string codigo = banco.MontarCodigoBarras(titulo);
    mtbl.edit();
    mtbl.field("nunossonumero").setString(nossoNumero);
    mtbl.field("nucodigobarra").setString(codigo);
    mtbl.field("dslinhadigitavel").setString(banco.MontarLinhaDigitavel(codigo, titulo));
    mtbl.post();
  }
  tr.commit();
  mtbl.first();
}

}  // namespace orvane::finance
