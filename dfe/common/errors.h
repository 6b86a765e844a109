#pragma once
#include "dfe/common/conversions.h"

namespace orvane::dfe {

// An error of an electronic-document component: transport, certificate, configuration,
// an empty or unreadable answer. It is logged as "ERRO: " + message before it
// propagates.
class EZAZiDFeException : public EZAZiException {
 public:
  using EZAZiException::EZAZiException;
};

// The exchange with the authority took longer than WebServices.TimeOut.
class EZAZiDFeExceptionTimeOut : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

// The request never left this machine (a name that does not resolve, a refused
// connection, a TLS handshake that failed before it was written): the service cannot
// have received it.
class EZAZiDFeExceptionNaoEnviado : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

}  // namespace orvane::dfe
