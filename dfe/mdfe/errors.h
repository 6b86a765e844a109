#pragma once
#include "dfe/common/errors.h"

namespace orvane::dfe::mdfe {

// An error of the MDF-e family: a manifest that cannot be written or read as asked, or
// an event or service call that cannot go on.
class EZAZiMDFeException : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

}  // namespace orvane::dfe::mdfe
