/*
 * Binds the members of the vacation record and of the employee agreement record to the columns of
 * their tables. Each Meta function builds its description on the first call and returns the same
 * object from then on. Both descriptions build on that of TRegistroOrvane and carry a factory that
 * makes an empty record.
 */
#include "hr/employees/orm/funcionarioferias.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TFuncionarioFerias::Meta() {
  // The lambda runs only on the first call, and the returned reference stays valid while the
  // program runs. A new member needs a line of its own here, since nothing else ties it to a
  // column.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TFuncionarioFerias::cdfuncionarioferias, "cdfuncionarioferias", Pk));
    c.push_back(col(&TFuncionarioFerias::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioFerias::dtadmissao, "dtadmissao"));
    c.push_back(col(&TFuncionarioFerias::dtvencimento, "dtvencimento"));
    c.push_back(col(&TFuncionarioFerias::dtconceder, "dtconceder"));
    c.push_back(col(&TFuncionarioFerias::dtperiodoinicial, "dtperiodoinicial"));
    c.push_back(col(&TFuncionarioFerias::dtperiodofinal, "dtperiodofinal"));
    c.push_back(col(&TFuncionarioFerias::dtinicial, "dtinicial"));
    c.push_back(col(&TFuncionarioFerias::dtfinal, "dtfinal"));
    return RecordMeta("funcionarioferias", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TFuncionarioFerias>(); });
  }();
  return meta;
}

const RecordMeta& TFuncionarioTpConvenio::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TFuncionarioTpConvenio::cdfuncionariotpconvenio, "cdfuncionariotpconvenio", Pk));
    c.push_back(col(&TFuncionarioTpConvenio::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioTpConvenio::cdtpconvenio, "cdtpconvenio", FK));
    // The text is the column name handed to the persistence layer, so its spelling cannot be
    // changed here alone.
    c.push_back(col(&TFuncionarioTpConvenio::vlvasedesconto, "vlvasedesconto"));
    c.push_back(col(&TFuncionarioTpConvenio::vlbase, "vlbase"));
    c.push_back(col(&TFuncionarioTpConvenio::vlfixo, "vlfixo"));
    return RecordMeta("funcionariotpconvenio", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TFuncionarioTpConvenio>(); });
  }();
  return meta;
}

}  // namespace orvane::hr
