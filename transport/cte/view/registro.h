#pragma once

namespace orvane::transport::view {

// The transport forms of the main window: the CT-e types (Tabelas > Tipo >
// "CT-e") with their opener.
void registerForms();

}  // namespace orvane::transport::view
