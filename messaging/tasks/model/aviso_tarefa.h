#pragma once
#include <functional>
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::messaging {

// The reminder "Aviso de Tarefa" of a customer's tasks of a type (the type
// empty: every type): true when it was shown, false when there was nothing to
// show. Installed by the task screens.
using ExibirAviso = std::function<bool(const std::string& cdcliente, const std::string& cdtptarefa)>;
void instalarExibirAvisoTarefa(ExibirAviso exibir);

// The tasks the reminder lists: the company's tasks of the customer (of the
// type when given), concluded ones too, with the customer's, type's and
// creator's names. The statement and its bound values.
std::string SqlAvisoTarefa(bool comTipo);

// The check a record form runs when its record's customer is chosen: the
// notices of the record's type ("tp" + table + "tarefa", by "cdtp" + table)
// for the event of the dataset's state (1 inserting, 2 editing), each shown
// as a reminder in the order read. Nothing for a dataset in neither state,
// or without customer or type.
void VerificarAvisoTarefa(const std::string& tabela, platform::db::Dataset& ds);

}  // namespace orvane::messaging
