#pragma once

namespace orvane::services::view {

// The service-order screens of the main window: the order form
// ("Movimentação > Ordem Serviço"), the work queue ("Caixa Trabalho"), the
// stage form ("Etapa") and the type forms ("Tabelas > Tipo > Ordem Serviço",
// "Anotação"), with their record openers and the check-list dialog.
void registerOrderForms();

}  // namespace orvane::services::view
