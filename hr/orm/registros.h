#pragma once

namespace orvane::hr {

// Registers every record of human resources and the time clock.
void registerHrRecords();

}  // namespace orvane::hr
