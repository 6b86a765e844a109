#pragma once
#include "dfe/common/errors.h"

namespace orvane::dfe::cte {

// An error of the CT-e family: a document that cannot be written or read as asked.
class EZAZiCTeException : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

}  // namespace orvane::dfe::cte
