#pragma once
#include <string>

#include "dfe/common/errors.h"

// The enumerations of the cargo-insurance endorsement component and their texts.
namespace orvane::dfe::ane {

enum class TVersaoANe { ve200 };
// The component's current operation.
enum class TStatusZAZiANe { stANeIdle, stANeEnviar, stANeConsultar, stANeEmail, stANeAguardaProcesso };
// The kind of document to endorse; stored as its ordinal.
enum class TTipoDoc { tdNFe, tdCTe, tdMDFe, tdAddBackMail };
// The insurer; stored as its ordinal, its text names its section of the service table.
enum class TSeguradora { segNenhum, segATM, segELT, segPortoSeguro };
// The web-service method of a client.
enum class TMetodo { tmEnviar, tmConsultar };

// The component's exception: misuse and refusals (never an insurer's rejection).
class EZAZiANeException : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

std::string VersaoANeToStr(TVersaoANe v);
TVersaoANe StrToVersaoANe(const std::string& s);
std::string SeguradoraToStr(TSeguradora v);
TSeguradora StrToSeguradora(const std::string& s);

// The digits of a text, in order.
std::string SoDigitos(const std::string& s);

}  // namespace orvane::dfe::ane
