/*
 * Fills a memory table with printable slip data. The query's rows are copied in, then one pass
 * builds a title per row on that row's slip setting and writes the formatted slip number, bar code
 * and digitable line back into it. The same pass hands each formatted number to the receivable's
 * update, under one transaction committed after the last row.
 */
#include "finance/titles/collection/impressao/fatura643.h"

#include <map>
#include <memory>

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
  // Each title by its own slip setting: the titles of one run may go to several banks
  // or assignors, and a slip built on another's setting names the wrong account.
  std::map<std::int32_t, std::unique_ptr<TBoletoZazi>> ajustes;
  // Indexing the map inserts a null pointer for a new code, so null means not loaded yet: rows
  // with settings 5, 5 and 8 load two.
  auto ajusteDe = [&ajustes](std::int32_t cdsetboleto) -> TBoletoZazi& {
    std::unique_ptr<TBoletoZazi>& b = ajustes[cdsetboleto];
    if (!b) {
      b = std::make_unique<TBoletoZazi>();
      b->Carregar(cdsetboleto);
      b->Configurarbanco();
      b->ConfigurarCedente();
    }
    return *b;
  };
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, mtbl.recordCount());
  db::Transaction tr(persistence::session().confire());
  for (mtbl.first(); !mtbl.eof(); mtbl.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    TBoletoZazi& boleto = ajusteDe(mtbl.field("cdsetboleto").asInteger());
    bankslips::TZAZiBanco& banco = boleto.ZAZiBoleto().Banco();
    bankslips::TZAZiTitulo titulo(boleto.ZAZiBoleto());
    const std::string guardado = mtbl.field("nunossonumero").asString();
    titulo.setVencimento(mtbl.field("dtvencimento").asDate());
    // The title takes the number without its check digit; guardado keeps the full stored text for
    // the update below.
    titulo.setNossoNumero(TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador(guardado));
    titulo.setValorDocumento(mtbl.field("vlsaldo").asCurrency());
    titulo.setCarteira(boleto.SetBoleto.nucarteira);
    const std::string nossoNumero = banco.MontarCampoNossoNumero(titulo);
    TModelDuplicata::AtualizarNossoNumero(tr, mtbl.field("cdduplicata").asInteger(), guardado, nossoNumero);
    const std::string codigo = banco.MontarCodigoBarras(titulo);
    mtbl.edit();
    mtbl.field("nunossonumero").setString(nossoNumero);
    mtbl.field("nucodigobarra").setString(codigo);
    // Built from codigo, so the bar code must come first.
    mtbl.field("dslinhadigitavel").setString(banco.MontarLinhaDigitavel(codigo, titulo));
    mtbl.post();
  }
  // An exception in the loop skips this commit.
  tr.commit();
  mtbl.first();
}

}  // namespace orvane::finance
