#pragma once
#include <memory>
#include <string>

#include "core/datetime.h"
#include "persistence/model/instalacao.h"

namespace orvane::platform::db {
class Connection;
class Transaction;
class Statement;
}

namespace orvane::hr {

// The read-only account of the time-attendance database, installation
// settings (the password protected).
extern const persistence::InstallationSetting kRelogixUsuario;
extern const persistence::InstallationSetting kRelogixSenha;

// The import of a period's punches from the time-attendance database (a
// Firebird database of its own, opened read-only on a second connection at
// the company's `dsservidorrelogix` and `dspathrelogix`): the company's days
// of the period are rebuilt from its punch rows, one calculated day per
// employee and punch day, creating or updating the employees, sectors, job
// functions, allowance kinds and shifts they name. The whole period is
// replaced in one transaction: any failing row leaves it as it was. A period
// without punches changes nothing and is reported to the person.
class TImportacao {
 public:
  TImportacao();
  ~TImportacao();
  // True when the period was rebuilt; false (after telling the person) when
  // the source holds no punch in it. Failures raise.
  bool Importar(core::Date dti, core::Date dtf);

 private:
  void conectar();
  void processar(platform::db::Transaction& tr, platform::db::Statement& pontos, int linhas);
  void importarFuncionario(platform::db::Transaction& tr, std::int32_t codigo);
  void importarCodigo(platform::db::Transaction& tr, const char* tipo, std::int32_t codigo);
  void importarDia(platform::db::Transaction& tr, platform::db::Statement& ponto);
  std::int32_t turnoNaData(platform::db::Transaction& tr, std::int32_t cdfuncionario, core::Date data);

  std::string fcdstfuncionario;
  core::Date fdtadmissao, fdtdemissao, fdti, fdtf;
  std::unique_ptr<platform::db::Connection> fcon;
  std::unique_ptr<platform::db::Transaction> ftr;  // the read-only transaction on the source
};

// Imports the period with a TImportacao of its own; its result.
bool ImportarPontoPeriodo(core::Date dti, core::Date dtf);

}  // namespace orvane::hr
