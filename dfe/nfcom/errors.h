#pragma once
#include "dfe/common/conversions.h"

namespace orvane::dfe::nfcom {

// The NFCom component's refusals.
class EZAZiNFComException : public EZAZiException {
 public:
  using EZAZiException::EZAZiException;
};

}  // namespace orvane::dfe::nfcom
