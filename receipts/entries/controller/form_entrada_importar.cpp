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
  // The entry needs its code already, since a new XML row is keyed by it below; the XML dataset is
  // an optional pointer, dereferenced further down.
  if (!q.active() || q.isEmpty() || q.field("cdentrada").isNull() || !ds_.qryentradaxml) return false;
  // Refused whole, with the place named, before the entry is touched.
  einvoice::TNFEZazi zazi;
  dfe::cte::TZAZiCTe cte;
  // True means the text was an NF-e and `zazi` is read below; false means `cte` is.
  const bool nfe = TControllerImportarXML::LerDocumento(texto, zazi, cte);
  std::string chave;
  if (nfe) {
    const dfe::nfe::TNFe& n = zazi.componente().NotasFiscais.Items(0).NFe();
    // The result of the check is not used, so a mismatch can stop the import only by an exception,
    // while the entry is still unedited.
    TControllerAquisicaoEntrada::CheckXML(q, n);
    chave = n.procNFe.chNFe;
    // Without a protocol key, the key comes from the document's ID: in "NFe" plus 44 digits,
    // position 3 skips the prefix.
    if (chave.empty() && n.infNFe.ID.size() > 3) chave = n.infNFe.ID.substr(3, 44);
  } else {
    const dfe::cte::TCTe& c = cte.Conhecimentos.Items(0).CTe();
    TControllerAquisicaoEntrada::CheckCTECML(q, c);
    chave = c.procCTe.chCTe;
  }
  if (!q.editing()) Editar();
  // Editar may leave the entry out of edit; nothing has been written by then.
  if (!q.editing()) return false;
  q.field("nuchavenfe").setString(chave);
  db::Query& x = *ds_.qryentradaxml;
  if (!x.active()) x.open();
  // Only a new row needs its company and entry codes; an existing one just has its text replaced.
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
