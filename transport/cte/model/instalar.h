#pragma once

namespace orvane::app {
class TSessao;
}

namespace orvane::transport {

// Points the CT-e rules at the session's company, CFOP table and states, and
// hands the session the CT-e code lists: the company's measure and
// value-component kinds (read again when the company changes), the
// previous-document kinds and the delivery-forecast kinds.
void instalarListasCte(app::TSessao& sessao);

}  // namespace orvane::transport
