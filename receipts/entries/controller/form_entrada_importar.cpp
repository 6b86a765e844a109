// "Importar" of the goods-receipt form's XML tab: the supplier's document
// attached to the entry typed by hand.
#include <string>

#include "core/errors.h"
#include "dfe/cte/component.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_abr.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/controller/form_entrada.h"
#include "ui/record/classe/registro.h"
#include "receipts/xmlimport/controller/importar_xml.h"

namespace orvane::receipts {

namespace db = platform::db;
using core::ValidationError;

bool TControllerFormEntrada::ImportarXML(const std::string& texto) {
  db::Query& q = ds_.qry;
  if (!q.active() || q.isEmpty() || q.field("cdentrada").isNull() || !ds_.qryentradaxml) return false;
  einvoice::TNFEZazi zazi;
  bool nfe = false;
  try {
    nfe = zazi.Loadnfe(texto) && zazi.componente().NotasFiscais.Count() > 0 &&
          !zazi.componente().NotasFiscais.Items(0).NFe().infNFe.ID.empty();
  } catch (const std::exception&) {
    nfe = false;
  }
  std::string chave;
  if (nfe) {
    const dfe::nfe::TNFe& n = zazi.componente().NotasFiscais.Items(0).NFe();
    TControllerImportarXML::ConferirAutorizacao(texto);
    TControllerAquisicaoEntrada::CheckXML(q, n);
    chave = n.procNFe.chNFe;
    if (chave.empty() && n.infNFe.ID.size() > 3) chave = n.infNFe.ID.substr(3, 44);
  } else {
    dfe::cte::TZAZiCTe cte;
    bool lido = false;
    try {
      lido = cte.Conhecimentos.LoadFromString(texto) && cte.Conhecimentos.Count() > 0;
    } catch (const std::exception&) {
      lido = false;
    }
    if (!lido) throw ValidationError("Arquivo xml inválido.");
    const dfe::cte::TCTe& c = cte.Conhecimentos.Items(0).CTe();
    TControllerImportarXML::ConferirAutorizacaoCTe(texto);
    TControllerAquisicaoEntrada::CheckCTECML(q, c);
    chave = c.procCTe.chCTe;
  }
  if (!q.editing()) Editar();
  if (!q.editing()) return false;
  q.field("nuchavenfe").setString(chave);
  db::Query& x = *ds_.qryentradaxml;
  if (!x.active()) x.open();
  if (x.isEmpty()) {
    x.append();
    x.field("cdempresa").setInt64(persistence::session().cdempresa());
    x.field("cdentrada").setValue(q.field("cdentrada").value());
  } else {
    x.edit();
  }
  x.field("dsxml").setString(texto);
  x.post();
  return Salvar();
}

}  // namespace orvane::receipts
