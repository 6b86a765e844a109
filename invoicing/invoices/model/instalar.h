#pragma once

namespace orvane::app {
class TSessao;
}

namespace orvane::invoicing {

// Points the invoice records at the session's company and master-data code
// lists (orm/session_lists.h) and hands the session the list of document
// statuses to load at login; called once the session exists.
void instalarListasNota(app::TSessao& sessao);

}  // namespace orvane::invoicing
