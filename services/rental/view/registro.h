#pragma once

namespace orvane::services::view {

// The rental and equipment screens of the main window ("Locação", the type
// forms), their record openers and the rental maintenance function of the
// report catalogue.
void registerForms();

}  // namespace orvane::services::view
