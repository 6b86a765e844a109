// The component's addresses of the authorities' web services: the override file of the
// settings first, then the services table (dfe/common/servicetable.h).
#include "core/text.h"
#include "dfe/nfe/component.h"

namespace orvane::dfe::nfe {

namespace {

// These two are addresses for the consumer's QR code and lookup page; endereco finds them through
// EnderecoNFCe instead of the table's service rows.
bool isNFCeAddress(const std::string& servico) {
  return core::equalsIgnoreCase(servico, "URL-QRCode") || core::equalsIgnoreCase(servico, "URL-ConsultaNFCe");
}

// The entry of an override section: `servico` + "_" + version, the exact version or
// the highest one not above it. A section holding "Usar" takes the one it names.
std::string fromOverride(const TIniFile& ini, std::string section, const std::string& servico, double versao,
                         double& found, std::string* soapAction = nullptr) {
  // At most three redirects are followed, so sections that name each other cannot loop forever. If
  // A names B and B names A, a search starting at A ends by reading B.
  for (int hops = 0; hops < 3; ++hops) {
    std::string redirect = ini.ReadString(section, "Usar", "");
    if (redirect.empty()) break;
    section = redirect;
  }
  std::string prefix = core::lowerAscii(servico) + "_";
  std::string best;
  double bestVersion = -1;
  for (const auto& key : ini.Keys(section)) {
    // Matching ignores case. The rest of the key must be a number: "_4.00" is a candidate, while
    // the "_SoapAction" key shares the prefix and is skipped when parsing fails.
    if (core::lowerAscii(key).rfind(prefix, 0) != 0) continue;
    double v = -1;
    try {
      v = core::parseDouble(key.substr(prefix.size()));
    } catch (const std::exception&) {
      continue;
    }
    std::string value = core::trimControl(ini.ReadString(section, key, ""));
    // With entries 2.00, 3.10 and 4.00, a request for 3.10 takes 3.10 and one for 3.00 takes 2.00.
    // The 1e-9 absorbs rounding of doubles, and of two equal versions the first one read stays.
    if (value.empty() || v > versao + 1e-9 || v <= bestVersion) continue;
    bestVersion = v;
    best = value;
  }
  // Stays -1 when no entry fits, so callers must look at the address before they use the version.
  found = bestVersion;
  if (soapAction && !best.empty()) *soapAction = core::trimControl(ini.ReadString(section, servico + "_SoapAction", ""));
  return best;
}

}  // namespace

// Loads the table on first use and again when the configured folder changes; edits to the files
// under an unchanged path are not picked up. A reload destroys the old table, so do not keep the
// returned reference across a change of folder.
const ServiceTable& TZAZiNFe::tabelaServicos() {
  std::filesystem::path folder = Configuracoes.WebServices.PathServicos.empty()
                                     ? defaultServicesFolder()
                                     : Configuracoes.WebServices.PathServicos;
  if (!table_ || tableLoaded_ != folder) {
    try {
      table_ = std::make_unique<ServiceTable>(ServiceTable::load(folder, "NF-e"));
    } catch (const EZAZiNFeException&) {
      throw;
    } catch (const EZAZiDFeException& e) {
      throw EZAZiNFeException(e.what());
    }
    // Recorded only after a successful load, so a failed one is tried again on the next call.
    tableLoaded_ = folder;
  }
  return *table_;
}

// Looks in the override file first and then in the table, each time under the region's own key
// before its authorizer. With obrigatorio unset, a miss gives an empty string instead of an
// exception. The table is loaded in either case, so it must be readable even when an override
// supplies the address.
std::string TZAZiNFe::endereco(const std::string& prefixo, const std::string& chave, TZAZiTipoAmbiente ambiente,
                               const std::string& servico, double versao, bool obrigatorio, ServiceAddress* found) {
  bool producao = ambiente == TZAZiTipoAmbiente::taProducao;
  int modelo = core::equalsIgnoreCase(prefixo, "NFCe") ? 65 : 55;
  std::string key = core::upperAscii(core::trimControl(chave));
  // The contingency authorizers go by other names in the list.
  std::string tableKey = key == "SVC-AN" ? "SVCAN" : key == "SVC-RS" ? "SVCRS" : key;
  const ServiceTable& table = tabelaServicos();
  std::string authorizer = table.Autorizador(modelo, key);
  // A region that is its own authorizer needs no second lookup; the loops below skip the empty
  // name.
  if (authorizer == key) authorizer.clear();

  ServiceAddress a;
  const auto& file = Configuracoes.WebServices.ArquivoServicos;
  if (!file.empty()) {
    if (!overrides_ || overridesLoaded_ != file) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec))
        throw EZAZiNFeException("Arquivo de serviços da NF-e não encontrado: " + file.string());
      overrides_ = std::make_unique<TIniFile>(TIniFile::load(file));
      overridesLoaded_ = file;
    }
    // Section names join prefix, key and environment: "NFCe", "RJ" and homologation give
    // "NFCe_RJ_H". The hyphenated contingency key is used here, as in "NFe_SVC-AN_P", while the
    // table is asked for "SVCAN".
    std::string suffix = producao ? "_P" : "_H";
    for (const std::string& k : {key, authorizer}) {
      if (k.empty() || !a.url.empty()) continue;
      a.url = fromOverride(*overrides_, prefixo + "_" + k + suffix, servico, versao, a.versao, &a.soapAction);
    }
    if (!a.url.empty()) {
      // The operation of an overridden address stays the one the list names.
      for (const std::string& k : {tableKey, authorizer})
        if (auto row = table.Servico(modelo, k, producao, servico, versao); row && a.operacao.empty())
          a.operacao = row->operacao;
    }
  }
  if (a.url.empty() && isNFCeAddress(servico)) {
    a.url = table.EnderecoNFCe(key, producao, servico);
    a.versao = versao;
  } else if (a.url.empty()) {
    // The "AN" entry is a last resort for model 55 only; for model 65 the third name is empty and
    // skipped. The row also brings its own version and operation.
    for (const std::string& k : {tableKey, authorizer, std::string(modelo == 55 ? "AN" : "")}) {
      if (k.empty()) continue;
      if (auto row = table.Servico(modelo, k, producao, servico, versao)) {
        a = *row;
        break;
      }
    }
  }
  if (a.url.empty() && obrigatorio) {
    std::string uf = Configuracoes.WebServices.UF;
    std::string where = key.rfind("SVC", 0) == 0 ? key + " (UF " + uf + ")" : "UF " + key;
    throw EZAZiNFeException("Endereço do serviço " + servico + " da " + (modelo == 65 ? "NFC-e" : "NF-e") +
                            " não encontrado na tabela de serviços para " + where + ", ambiente de " +
                            (producao ? "produção" : "homologação") +
                            ": informe-o no arquivo de serviços das configurações.");
  }
  if (found) *found = a;
  return a.url;
}

std::string TZAZiNFe::LerURLDeParams(const std::string& modelo, const std::string& uf, TZAZiTipoAmbiente ambiente,
                                     const std::string& servico, double versao) {
  return endereco(modelo, uf, ambiente, servico, versao, false);
}

ServiceAddress TZAZiNFe::ServicoDaTabela(TpcnModeloDF modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                        TLayOut layout, double versao) {
  ServiceAddress a;
  endereco(ModeloDFToPrefixo(modelo), regiao, ambiente, LayOutToServico(layout), versao, false, &a);
  return a;
}

// Under SVC contingency the settings' emission type replaces the state, so requests go to the
// contingency authorizer; otherwise uf comes back unchanged.
std::string TZAZiNFe::RegiaoServicos(const std::string& uf) const {
  TZAZiTipoEmissao forma = Configuracoes.Geral.FormaEmissao;
  if (forma == TZAZiTipoEmissao::teSVCAN) return "SVC-AN";
  if (forma == TZAZiTipoEmissao::teSVCRS) return "SVC-RS";
  return uf;
}

std::string TZAZiNFe::chaveServicos() const { return RegiaoServicos(Configuracoes.WebServices.UF); }

void TZAZiNFe::LerServicoDeParams(TLayOut layout, double& versao, std::string& url, std::string& servico,
                                  std::string& soapAction) {
  versao = VersaoDFToDbl(Configuracoes.Geral.VersaoDF());
  url.clear();
  servico.clear();
  soapAction.clear();
  ServiceAddress a;
  url = endereco(GetNomeModeloDFe(), chaveServicos(), Configuracoes.WebServices.Ambiente, LayOutToServico(layout),
                 versao, true, &a);
  // versao goes in as the configured layout version and comes out as that of the entry found,
  // which can be lower.
  versao = a.versao;
  servico = a.operacao;
  if (!servico.empty()) soapAction = GetNameSpaceURI() + "/wsdl/" + servico;
}

std::string TZAZiNFe::LerVersaoDeParams(TLayOut layout) {
  double base = VersaoDFToDbl(Configuracoes.Geral.VersaoDF());
  ServiceAddress a;
  endereco(GetNomeModeloDFe(), Configuracoes.WebServices.UF, Configuracoes.WebServices.Ambiente,
           LayOutToServico(layout), base, false, &a);
  // Without an address a.versao means nothing (fromOverride leaves -1), so the configured version
  // is used.
  return VersaoComDuasCasas(a.url.empty() ? base : a.versao);
}

std::string TZAZiNFe::urlQRCode(int cUF, TZAZiTipoAmbiente ambiente, double versao) {
  return endereco("NFCe", CUFtoUF(cUF), ambiente, "URL-QRCode", versao, true);
}

std::string TZAZiNFe::GetURLConsultaNFCe(int cUF, TZAZiTipoAmbiente tipoAmbiente, double versao) {
  bool ok = false;
  // Here versao is the invoice's layout version, from which the QR code version used for the
  // lookup is derived; urlQRCode expects the QR code version itself.
  TpcnVersaoQrCode v = AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, DblToVersaoDF(ok, versao));
  return endereco("NFCe", CUFtoUF(cUF), tipoAmbiente, "URL-ConsultaNFCe", VersaoQrCodeToDbl(v), true);
}

// Runs the lookups an invoice will need and discards the addresses: each is mandatory, so a
// missing one raises its exception here. Model 55 needs only the sending service; NFC-e also needs
// its QR code address and, from layout 4.00 on, the consultation page.
void TZAZiNFe::VerificarServicos(const TNFe& nfe) {
  bool ok = false;
  TpcnVersaoDF versao = DblToVersaoDF(ok, nfe.infNFe.Versao);
  TpcnModeloDF modelo = nfe.Ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe;
  TLayOut layout = EhAutorizacao(versao, modelo, nfe.Ide.cUF) ? TLayOut::LayNfeAutorizacao : TLayOut::LayNfeRecepcao;
  endereco(ModeloDFToPrefixo(modelo), chaveServicos(), Configuracoes.WebServices.Ambiente, LayOutToServico(layout),
           VersaoDFToDbl(Configuracoes.Geral.VersaoDF()), true);
  if (modelo != TpcnModeloDF::moNFCe) return;
  TpcnVersaoQrCode qr = AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, versao);
  urlQRCode(nfe.Ide.cUF, nfe.Ide.tpAmb,
            qr == TpcnVersaoQrCode::veqr300 ? 3.00 : qr == TpcnVersaoQrCode::veqr200 ? 2.00 : 1.00);
  if (nfe.infNFe.Versao >= 4.00 - 1e-9) GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.Versao);
}

}  // namespace orvane::dfe::nfe
