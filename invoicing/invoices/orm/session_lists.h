#pragma once
#include <functional>
#include <string>

namespace orvane::masterdata {
class TEmpresa;
class TcfopList;
class TstpisList;
class TstcofinsList;
class TstipiList;
}  // namespace orvane::masterdata

namespace orvane::invoicing {

// What the invoice, item and type records read of the session: the company
// and the master-data code lists the session loads at login (the fiscal and
// product lists come from their own modules' instances). The session lives
// above the records, so the invoicing library installs these pointers from it
// (model/instalar.h); a list not installed answers as an empty one.
struct SessionLists {
  const masterdata::TEmpresa* empresa = nullptr;
  const masterdata::TcfopList* cfop = nullptr;
  const masterdata::TstpisList* stpis = nullptr;
  const masterdata::TstcofinsList* stcofins = nullptr;
  const masterdata::TstipiList* stipi = nullptr;
  // The name of a freight modality (`cdtpfrete`), from table `tpfrete` once
  // the invoicing model installs it (model/instalar.h); the code itself otherwise.
  std::function<std::string(const std::string&)> nometpfrete;

  std::string nomeTpFrete(const std::string& cdtpfrete) const {
    return nometpfrete ? nometpfrete(cdtpfrete) : cdtpfrete;
  }

  // The pointers, or an empty list (company) when none is installed.
  const masterdata::TEmpresa& Empresa() const;
  const masterdata::TcfopList& Cfop() const;
  const masterdata::TstpisList& Stpis() const;
  const masterdata::TstcofinsList& Stcofins() const;
  const masterdata::TstipiList& Stipi() const;
};

SessionLists& sessionLists();

}  // namespace orvane::invoicing
