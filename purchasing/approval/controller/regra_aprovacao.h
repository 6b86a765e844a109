#pragma once

namespace orvane::purchasing {

// Installs the approval types as the session's approval rule (the approval
// signature of every internal process asks it). Called once at start-up.
void instalarRegraAprovacao();

}  // namespace orvane::purchasing
