/*
 * Runs a fixed list of business checks over one manifest and gathers the failures as text. The
 * checks do not stop one another, so a single call can report several problems at once. They
 * compare the manifest's fields with each other and with the state, environment and version set on
 * the object, so those must be filled in before the call. The text collected in Erros also decides
 * the result: if it is still empty at the end, the manifest passed.
 */
#include "dfe/mdfe/rules/validarregras.h"

#include "platform/dfe/checks.h"

namespace orvane::dfe::mdfe {

bool TMDFeValidarRegras::Validar(core::DateTime) {
  Erros.clear();
  const TIde& ide = MDFe.Ide;
  auto falha = [this](const char* msg) {
    Erros += msg;
    Erros += "\r\n";
  };
  // A manifest without unloading municipalities carries no documents.
  const auto& municipios = MDFe.infDoc.infMunDescarga;
  // A null pointer stands for an empty list, and the short-circuit tests below then leave both
  // flags false.
  const TinfMunDescargaCollectionItem* primeiro = municipios.Count() > 0 ? &municipios.Items(0) : nullptr;
  bool temCTe = primeiro && primeiro->infCTe.Count() > 0;
  bool temNFe = primeiro && primeiro->infNFe.Count() > 0;

  if (MDFe.emit.enderEmit.UF != UF) falha("247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service");
  if (ide.tpAmb != Ambiente) falha("252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service");
  // The year sits after the four letters "MDFe" and the two-digit state code, so "MDFe3524..."
  // gives "24". The size tests keep substr from throwing on a short Id.
  std::string ano = MDFe.infMDFe.Id.size() >= 8 ? MDFe.infMDFe.Id.substr(6, 2)
                                                 : (MDFe.infMDFe.Id.size() > 6 ? MDFe.infMDFe.Id.substr(6) : "");
  // Text order equals number order for two-digit years: "11" fails, "12" passes.
  if (MDFe.infMDFe.Id.size() < 7 || ano < "12") falha("666-Rejeição: Ano da chave de acesso é inferior a 2012");
  if (ide.tpEmit == TTpEmitenteMDFe::teTranspCTeGlobalizado && temCTe)
    falha("540-Rejeição: Não deve ser informado Conhecimento de Transporte para tipo de emitente Prestador Serviço de "
          "Transporte que emitirá CTe Globalizado");
  if (ide.tpEmit == TTpEmitenteMDFe::teTranspCTeGlobalizado &&
      (ide.UFIni != ide.UFFim || ide.UFIni == "EX" || ide.UFFim == "EX"))
    falha("541-Rejeição: Tipo de emitente inválido para operações interestaduais ou com exterior");
  if (ide.tpEmit == TTpEmitenteMDFe::teTransportadora && temNFe)
    falha("638-Rejeição: Não deve ser informada Nota Fiscal para tipo de emitente Prestador Serviço de Transporte");
  if (ide.tpEmit == TTpEmitenteMDFe::teTranspCargaPropria && temCTe)
    falha("639-Rejeição: Não deve ser informado Conhecimento de Transporte Eletrônico para tipo de emitente "
          "Transporte de Carga Própria");
  // A municipality code begins with its state's code: 3550308 gives "35", which passes when
  // CodigoUF is 35.
  if (std::to_string(MDFe.emit.enderEmit.cMun).substr(0, 2) != std::to_string(CodigoUF))
    falha("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
  const std::string& dono = MDFe.rodo.veicTracao.prop.CNPJCPF;
  if (VersaoDF == TVersaoMDFe::ve300 && ide.tpTransp != TTransportadorMDFe::ttNenhum &&
      ide.tpEmit == TTpEmitenteMDFe::teTranspCargaPropria && ide.modal == TModalMDFe::moRodoviario &&
      (dono.empty() || dono == MDFe.emit.CNPJCPF))
    falha("458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido");
  bool codigoNoFormato = ide.cMDF >= 0 && ide.cMDF <= 99999999;
  if (ide.cMDF == ide.nMDF || (codigoNoFormato && !platform::dfe::validarCodigoNumerico(ide.cMDF, ide.nMDF)))
    falha("897-Rejeição: Código numérico em formato inválido ");

  if (Erros.empty()) return true;
  // The heading is added last because an empty Erros is the test for success just above.
  Erros = "Erro(s) nas Regras de negócios do Manifesto: " + std::to_string(ide.nMDF) + "\r\n" + Erros;
  return false;
}

}  // namespace orvane::dfe::mdfe
