// The export of a user report to a spreadsheet.
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/office/workbook.h"
#include "platform/os/system.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/print/classe/print.h"
#include "reports/runner/classe/imp_repor.h"

namespace orvane::reports {

namespace db = platform::db;

// Returns the path of the finished workbook. An exception from the check, the query or the writing
// leaves the method before the file is opened and before the person is told of success.
std::filesystem::path TConsulta::ExportarPlanilha(const TReportUser& relatorio) {
  const std::string sql = relatorio.makesql(WhereReportUser(relatorio));
  // A stored statement runs only as a query, in a read-only transaction.
  TImp_repor::checarConsulta(sql);
  // Report 12 titled Vendas passes "12 Vendas" to NomeArquivo; the extension is added to what
  // comes back.
  const std::filesystem::path arquivo =
      TfrmPrint::PastaTemporaria() /
      (TfrmPrint::NomeArquivo(core::formatInt(relatorio.cdreportuser) + " " + relatorio.dstitulo) + ".xlsx");
  {
    // This inner block closes the workbook and ends the transaction before openFile below hands
    // the file to another program.
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.execute();
    platform::office::Workbook wb(arquivo, platform::office::Workbook::Modo::Fluxo);
    wb.addSheet("exportar");
    const std::vector<db::FieldDef>& colunas = st.columns();
    for (std::size_t c = 0; c < colunas.size(); ++c)
      wb.write(0, static_cast<int>(c), core::Value(colunas[c].name));
    // Row 0 holds the column names, so a query without rows still gives a sheet with its headings.
    int linha = 1;
    while (st.fetch()) {
      for (std::size_t c = 0; c < colunas.size(); ++c) wb.write(linha, static_cast<int>(c), st.value(static_cast<int>(c)));
      ++linha;
    }
    tr.commit();
    wb.close();
  }
  platform::os::openFile(arquivo);
  persistence::session().interaction().inform("Dados Exportados");
  return arquivo;
}

}  // namespace orvane::reports
