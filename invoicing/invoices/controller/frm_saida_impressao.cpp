// The invoice form's reports, invoice e-mail, stored-document exports and
// import totals.
#include "invoicing/invoices/controller/frm_saida_impressao.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"

namespace orvane::invoicing {

namespace db = platform::db;
namespace fs = std::filesystem;
using persistence::session;

namespace {

bool temLinha(const db::Dataset& ds) { return ds.active() && !ds.isEmpty(); }
std::string codigo(const db::Dataset& ds, const char* campo) {
  return temLinha(ds) && ds.hasField(campo) && !ds.field(campo).isNull() ? core::formatInt(ds.field(campo).asInt64())
                                                                          : std::string();
}

void gravar(const fs::path& arquivo, const std::string& texto) {
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << texto;
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
}

}  // namespace

void TControllerFrmSaidaImpressao::Relatorio(TControllerFrmSaida& f, std::int32_t cdreport, bool email) {
  const std::string cdsaida = codigo(f.qry(), "cdsaida");
  if (cdsaida.empty()) return;
  const std::string titulo = codigo(f.qryduplicata(), "cdduplicata");
  const std::string empresa = core::formatInt(email ? f.qry().field("cdempresa").asInt64() : session().cdempresa());
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = cdreport;
  switch (cdreport) {
    case 331:
      if (titulo.empty()) return;
      p.sqlwhere = titulo;
      break;
    case 517:
      p.sqlwhere = cdsaida;
      break;
    case 548:
      p.sqlwhere = "where saida.cdempresa=" + empresa + " " + "and saida.cdsaida=" + cdsaida;
      break;
    case 88:
      if (titulo.empty()) return;
      p.sqlwhere = "where saida.cdempresa=" + empresa + " " + "and duplicata.cdduplicata=" + titulo;
      break;
    default:
      return;
  }
  if (email) p.dssaida = "email";
  reports::TfrmPrint::print(p);
}

void TControllerFrmSaidaImpressao::actemailnotafiscalExecute(TControllerFrmSaida& f) {
  const std::string cdsaida = codigo(f.qry(), "cdsaida");
  if (cdsaida.empty() || f.qry().editing()) return;
  const TSaida& t = f.ftela().tela;
  t.tpsaida.verificarConfiguracaoEmail();
  reports::TParamReport p;
  p.inicializar();
  TModelSaida::set_lista_cco(t, p.email, p.listaemail);
  p.cdreport = 325;
  p.sqlwhere = cdsaida;
  p.dssaida = "email";
  p.dstitulo = t.tpsaida.dstituloemail;
  p.dsassunto = t.tpsaida.dsassuntoemail;
  reports::TfrmPrint::print(p);
}

void TControllerFrmSaidaImpressao::actexportarsaidaxmlExecute(TControllerFrmSaida& f) {
  db::Query& x = f.qrysaidaxml();
  if (!temLinha(x)) return;
  const std::string texto = x.field("dsxml").asString();
  if (texto.empty()) return;
  core::Interaction& pessoa = session().interaction();
  const auto pasta = pessoa.chooseFolder("Selecione o diretório");
  if (!pasta) return;
  gravar(*pasta / (codigo(x, "cdsaidaxml") + ".xml"), texto);
  pessoa.inform("Exportação concluída!");
}

void TControllerFrmSaidaImpressao::actexportarXMLCartaCorrecaoExecute(TControllerFrmSaida& f) {
  db::Query& c = f.qrycartacorrecao();
  if (!temLinha(c) || !c.hasField("dsxml")) return;
  core::Interaction& pessoa = session().interaction();
  const auto pasta = pessoa.chooseFolder("Selecione o diretório");
  if (!pasta) return;
  gravar(*pasta / (f.qry().field("nuchavenfe").asString() + c.field("nseqevento").asString()),
         c.field("dsxml").asString());
  pessoa.inform("XML exportado com sucesso.");
}

void TControllerFrmSaidaImpressao::AtualizarImportacao(TControllerFrmSaida& f) {
  db::Query& q = f.qry();
  if (!temLinha(q)) return;
  const db::Params p{{"e", session().cdempresa()}, {"s", q.field("cdsaida").asInt64()}};
  auto soma = [&p](const char* coluna) {
    return persistence::TGetSQL::getCurr(std::string("select sum(") + coluna +
                                             ") from itsaidaimportacao where cdempresa=:e and cditsaida in (select "
                                             "cditsaida from itsaida where cdempresa=:e and cdsaida=:s)",
                                         p);
  };
  const core::Currency ii = soma("vlii");
  const core::Currency afrmm = soma("vafrmm");
  if (!q.editing()) return;
  q.field("vlii").setCurrency(ii);
  q.field("vafrmm").setCurrency(afrmm);
}

}  // namespace orvane::invoicing
