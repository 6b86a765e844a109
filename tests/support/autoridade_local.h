#pragma once
// The local authorities a person tries the program against by hand, all on
// 127.0.0.1 over mutual TLS with the test CA, each checking what it receives
// as the real one does: the NF-e authority (SP, test environment) with the
// MDF-e services beside it, the CT-e authority, the NFCom authority, the
// national NFS-e interface and one municipal NFS-e service (ABRASF 2, the
// Asten family's 2.02 layout). Their address files, the test certificate and
// the roots to trust are written into one folder under fixed names, so that
// what was typed once stays good from one start to the next; the NFS-e
// addresses carry the port of this start. The national NFS-e numbering goes
// on from the starts before (its ledger of what it issued does not).
//
// `ajustes()` is what scripts/autoridade-local prints: every settings file,
// address and value a person types, under the screen where it goes, in the
// order the manual meets them. The hand road tests read what they type from
// the same text (`ajuste`), as a person reads it off the terminal.
#include <filesystem>
#include <memory>
#include <string>

namespace orvane::testkit {

class TaxAuthority;
class CteAuthority;
class MDFeAuthority;
class NFComAuthority;
class NationalInterface;
class Abrasf2Service;

class AutoridadeLocal {
 public:
  explicit AutoridadeLocal(const std::filesystem::path& pasta);
  ~AutoridadeLocal();
  AutoridadeLocal(const AutoridadeLocal&) = delete;
  AutoridadeLocal& operator=(const AutoridadeLocal&) = delete;

  // The text printed for the person.
  const std::string& ajustes() const { return ajustes_; }
  // The value printed on the line `rotulo` of the block whose heading starts
  // with `bloco` ("NF-e", "CT-e", "MDF-e", "NFS-e nacional", "NFS-e municipal");
  // empty when the text has no such line.
  std::string ajuste(const std::string& bloco, const std::string& rotulo) const;

  TaxAuthority& nfe() const { return *nfe_; }
  CteAuthority& cte() const { return *cte_; }
  MDFeAuthority& mdfe() const { return *mdfe_; }
  NFComAuthority& nfcom() const { return *nfcom_; }
  NationalInterface& nfseNacional() const { return *nacional_; }
  Abrasf2Service& nfseMunicipal() const { return *municipal_; }

  // The NFCom authority's address file (an installation setting, no screen's).
  const std::filesystem::path& servicosNFCom() const { return servicosNFCom_; }

  // What every authority found wrong in what it received, one line each.
  std::string falhas() const;

 private:
  std::unique_ptr<TaxAuthority> nfe_;
  std::unique_ptr<CteAuthority> cte_;
  std::unique_ptr<MDFeAuthority> mdfe_;
  std::unique_ptr<NFComAuthority> nfcom_;
  std::unique_ptr<NationalInterface> nacional_;
  std::unique_ptr<Abrasf2Service> municipal_;
  std::filesystem::path servicosNFCom_;
  std::filesystem::path numeracaoNacional_;
  std::string ajustes_;
};

}  // namespace orvane::testkit
